// SPDX-License-Identifier: MIT
// Level: Chromium. It asserts what the page's script makes of the planner's answers (the choices
// it waits for, the notes it shows, the file it offers), the same script and WebAssembly in every
// engine.
// "Plan a table" minding its manners: header cells that look like inputs no column claims, and a
// column of class words no header names, wait for the user's choice; a table without a class
// column says every row is mild; a number cell that goes on after its number is not planned
// unless the decimal-comma answer chose its reading; each plan offers one file and saves nothing
// unasked, a header alone has nothing to save, and bytes that are not UTF-8 are said and kept.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import {
    chooseColumn,
    clickBelow,
    matchingShown,
    pasteRows,
    resultsShown,
    runBatch,
    savePlanned,
    settled,
} from '../lib/lab_table_page.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-plan-manners-');
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

const handledAtLeast = (count) => Number(document.getElementById('planner').dataset.handled) >= count;
const handled = () => driver.evaluate(() => Number(document.getElementById('planner').dataset.handled));

// Each list as shown: the text of the entry chosen, and whether it is the one waiting for the user.
const choicesShown = () =>
    driver.evaluate(() =>
        [...document.querySelectorAll('#planMatchTable select')].map((select) => select.selectedOptions[0].textContent),
    );

test('cells that look like inputs no column claims wait for a choice; the class choice says what none means', async () => {
    const text =
        'Sample,Slope (RU/s),Response (RU),Conc (nM),Rmax,Capture (RU)\n' +
        'A1,0.5,30,100,100,200\nA2,2,20,10,60,150\n';
    const file = scratchFile('lab.csv', text);
    await driver.chooseFile('#planFile', file);
    assert.match(
        await driver.waitFor(settled),
        /^lab\.csv: some header cells look like inputs the planner reads under other names; choose below what each holds, then press Plan\.$/,
    );
    assert.deepEqual(await choicesShown(), [
        'kept, not read',
        'slope (RU/s)',
        'response (RU)',
        'concentration (nM)',
        'choose what it holds',
        'choose what it holds',
    ]);
    const note = await driver.text('#planUnclaimedNote');
    assert.match(note, /^The header cells "Rmax" and "Capture \(RU\)" name no column, though they look like inputs/);
    assert.equal((await matchingShown(driver)).canPlan, false);
    // The class's choice says what a table without one is read as.
    assert.ok(
        (
            await driver.evaluate(() =>
                [...document.getElementById('planColumnFor0').options].map((o) => o.textContent),
            )
        ).includes('class (optional, mild when absent)'),
    );

    // One chosen: still waiting for the other, whatever the planner thinks of the choice.
    await chooseColumn(driver, 4, 'max_signal');
    await driver.waitFor(handledAtLeast, 2);
    assert.equal((await matchingShown(driver)).canPlan, false);
    await chooseColumn(driver, 5, 'kept, not read');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    assert.equal(await driver.evaluate(() => document.getElementById('planUnclaimedNote').hidden), true);
    assert.deepEqual(await driver.downloads(), []);
    await clickBelow(driver, 'planStart');
    const saved = await driver.downloadBytes(await savePlanned(driver));
    // As bindora-batch plans the header the user meant, Rmax read as the max signal.
    const native = runBatch(scratchFile('meant.csv', text.replace('Rmax', 'max_signal')));
    assert.equal(native.status, 0);
    const afterHeader = (bytes) => bytes.subarray(bytes.indexOf(10));
    assert.ok(afterHeader(saved).equals(afterHeader(native.stdout)));
});

test('a column of class words no header names waits to be chosen as the class; without one the note says every row is mild', async () => {
    const text =
        'Sample,Kinetik,Slope (RU/s),Response (RU),Conc (nM)\nA1,slow,0.5,30,100\nA2,,0.5,30,100\nA3,WINK,2,20,10\n';
    const file = scratchFile('kinetik.csv', text);
    await driver.chooseFile('#planFile', file);
    assert.match(await driver.waitFor(settled), /choose below what each holds, then press Plan\.$/);
    assert.deepEqual(await choicesShown(), [
        'kept, not read',
        'choose what it holds',
        'slope (RU/s)',
        'response (RU)',
        'concentration (nM)',
    ]);
    // The note's words are the planner's (node/table_planning.test.mjs); the page shows them.
    assert.equal(await driver.evaluate(() => document.getElementById('planUnclaimedNote').hidden), false);
    assert.equal((await matchingShown(driver)).canPlan, false);

    // Chosen as the class: planned as bindora-batch plans the header that names it.
    await chooseColumn(driver, 1, 'class');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    await clickBelow(driver, 'planStart');
    const saved = await driver.downloadBytes(await savePlanned(driver));
    const native = runBatch(scratchFile('meant.csv', text.replace('Kinetik', 'class')));
    const afterHeader = (bytes) => bytes.subarray(bytes.indexOf(10));
    assert.ok(afterHeader(saved).equals(afterHeader(native.stdout)));
    assert.doesNotMatch((await resultsShown(driver)).note, /No column is read as class/);

    // Kept unread instead: every row is mild, and the note says so once.
    await chooseColumn(driver, 1, 'kept, not read');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    await clickBelow(driver, 'planStart');
    const note = await driver.waitFor(
        () =>
            document.getElementById('planResultsNote').textContent.includes('No column') &&
            document.getElementById('planResultsNote').textContent,
    );
    assert.equal(note.split('No column is read as class: every row is planned as mild.').length, 2, note);
});

test('a number cell that goes on after its number is not planned, and the note counts it', async () => {
    const text = 'class;slope;response;Conc (nM)\nslow;0.5;30;100\nslow;0.5;30;0.1 \u00B5M\nslow;12 RU/s;30;100\n';
    await driver.chooseFile('#planFile', scratchFile('units.csv', text));
    assert.match(await driver.waitFor(settled), /^Planned units\.csv/);
    // The rows' reasons are the planner's (node/table_planning.test.mjs); the note counts them.
    const shown = await resultsShown(driver);
    assert.match(
        shown.note,
        /^1 row planned, 2 not planned: .* 2 rows not planned for text after a number \(unread-text\)/,
    );
});

test('"1,5" is planned as the user answered the decimal-comma question', async () => {
    const text = 'class;slope;response;concentration\nslow;1,5;30;100\n';
    for (const [answer, cell] of [
        ['planDecimalComma', '1.5'],
        ['planCommaEnds', '1'],
    ]) {
        // Each answer is asked for: the page would otherwise plan this header with the last one.
        await driver.evaluate(() => localStorage.clear());
        const before = await handled();
        await driver.chooseFile('#planFile', scratchFile('comma.csv', text));
        await driver.waitFor(handledAtLeast, before + 1);
        await driver.waitFor(settled);
        assert.equal((await matchingShown(driver)).commaOffer !== null, true);
        assert.equal((await matchingShown(driver)).canPlan, false);
        await clickBelow(driver, answer);
        await driver.waitFor(() => !document.getElementById('planStart').disabled);
        const asked = await handled();
        await clickBelow(driver, 'planStart');
        await driver.waitFor(handledAtLeast, asked + 1);
        assert.match(await driver.waitFor(settled), /^Planned/);
        // The reading chosen, not a cell left unread: as the same row with its number typed so.
        const native = runBatch(scratchFile('typed.csv', text.replace('1,5', cell)));
        const planned = (await resultsShown(driver)).rows[0].slice(4).map((c) => c.text);
        const expected = native.stdout.toString('utf8').split('\n')[1].split(';').slice(4);
        assert.deepEqual(planned.slice(0, expected.length), expected);
        assert.equal(planned.at(-2), '');
    }
});

test('each Plan offers one file, saved only when asked; a changed choice saves nothing', async () => {
    const text = 'class;slope;response;concentration;Note\nslow;0.5;30;100;a\nwink;5;10;100;b\n';
    const file = scratchFile('day.csv', text);
    await driver.chooseFile('#planFile', file);
    assert.match(
        await driver.waitFor(settled),
        /^Planned day\.csv \(\d+ bytes\)\. Save it as day-planned\.csv with the button below\.$/,
    );
    const first = await savePlanned(driver);
    assert.equal(first.name, 'day-planned.csv');
    assert.ok((await driver.downloadBytes(first)).equals(runBatch(file).stdout));
    // The file planned is named beside the chooser, which the browser leaves saying nothing.
    assert.equal(await driver.text('#planFileName'), 'Planned: day.csv');

    // A changed choice: looked at again, planned only on Plan, saved only on Save.
    const before = await handled();
    await chooseColumn(driver, 0, 'kept, not read');
    await driver.waitFor(handledAtLeast, before + 1);
    assert.equal((await driver.downloads()).length, 1);
    await clickBelow(driver, 'planStart');
    const second = await savePlanned(driver);
    assert.notEqual(second.href, first.href);
    assert.equal((await driver.downloads()).length, 2);
    // Every row of the start class now, as bindora-batch plans the header meant.
    const native = runBatch(scratchFile('meant.csv', text.replace('class;', 'kept;')));
    const afterHeader = (bytes) => bytes.subarray(bytes.indexOf(10));
    assert.ok(afterHeader(await driver.downloadBytes(second)).equals(afterHeader(native.stdout)));
});

for (const { label, paste, file, said } of [
    {
        label: 'pasted rows, tab-separated',
        paste: 'slope\tresponse\tconcentration\n',
        said: 'The pasted rows have a header but no rows: there is nothing to plan. Nothing was saved.',
    },
    {
        label: 'a file with semicolons and CRLF',
        file: 'slope;response;concentration\r\n',
        said: 'only.csv has a header but no rows: there is nothing to plan. Nothing was saved.',
    },
    {
        label: 'a file with commas and no line end',
        file: 'class,slope,response,concentration',
        said: 'only.csv has a header but no rows: there is nothing to plan. Nothing was saved.',
    },
]) {
    test(`a header alone (${label}) says so and offers nothing to save`, async () => {
        if (paste) await pasteRows(driver, paste);
        else await driver.chooseFile('#planFile', scratchFile('only.csv', file));
        assert.equal(await driver.waitFor(settled), said);
        await driver.waitFor(handledAtLeast, 1);
        assert.deepEqual(
            await driver.evaluate(() => ({
                save: !document.getElementById('planSaveLine').hidden,
                results: !document.getElementById('planResults').hidden,
                named: document.getElementById('planFileName').textContent,
            })),
            { save: false, results: false, named: '' },
        );
        assert.deepEqual(await driver.downloads(), []);
    });
}

test('a file that is neither UTF-8 nor Windows-1252 is planned as it is, with a warning naming the first such line', async () => {
    // The o with two dots as the one byte F6, and 0x81, which is no character in Windows-1252.
    const bytes = Buffer.from(
        'Probe,slope,response,concentration\nA1,0.5,30,100\nL\xf6sung\x81,0.2,40,100\n',
        'latin1',
    );
    const file = scratchFile('latin.csv', bytes);
    await driver.chooseFile('#planFile', file);
    assert.match(await driver.waitFor(settled), /^Planned latin\.csv/);
    assert.match(
        await driver.text('#planEncodingNote'),
        /^From line 3 on, the table holds bytes that are not UTF-8 .* the saved file keeps their bytes as they are\./,
    );
    const shown = await resultsShown(driver);
    assert.equal(shown.rows[1][0].text, 'L\ufffdsung\ufffd');
    // The saved file keeps the byte, as bindora-batch does.
    const saved = await driver.downloadBytes(await savePlanned(driver));
    assert.ok(saved.equals(runBatch(file).stdout));
    assert.ok(saved.includes(Buffer.from('L\xf6sung', 'latin1')));

    // The next table, all UTF-8, says nothing of it.
    await driver.chooseFile('#planFile', scratchFile('plain.csv', 'slope,response,concentration\n0.5,30,100\n'));
    assert.match(await driver.waitFor(settled), /^Planned plain\.csv/);
    assert.equal(await driver.evaluate(() => document.getElementById('planEncodingNote').textContent), '');
});
