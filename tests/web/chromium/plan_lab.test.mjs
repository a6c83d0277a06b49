// SPDX-License-Identifier: MIT
// Level: Chromium. It asserts how the page's script shows and wires the planner's answers for
// lab tables (the matching, the question, the colours, markup kept as text), the same script and
// WebAssembly in every engine.
// "Plan a table" with tables as labs keep them: rows pasted from a spreadsheet (with and
// without a header), the header's matching shown and changed, a semicolon file with decimal
// commas and unit headers, the planned rows shown in the page in the colours the window gives
// the same rows. The clipboard, the question's roles, the keyboard, the templates' downloads and
// choices changed faster than the worker answers are tried in every engine
// (all_engines/plan_files.test.mjs).
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver, typedInputs } from '../lib/page_driver.mjs';
import {
    chooseColumn,
    classOf,
    clickBelow,
    matchingShown,
    pasteRows,
    resultsShown,
    rowResult,
    runBatch,
    savePlanned,
    settled,
    windowResult,
} from '../lib/lab_table_page.mjs';
import { workedRow, workedRows } from '../lib/worked_rows.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-plan-lab-');
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

// Whether the planner has finished with this many of the user's actions (it counts them on its
// element once all each one does is done, one overtaken by a later one as soon as it is).
const handledAtLeast = (count) => Number(document.getElementById('planner').dataset.handled) >= count;

// The results table's rows side by side with the same inputs typed into a freshly opened
// window: the two suggestions' texts and colours and the advice must be the window's. The
// page is reloaded for each row, so the table is read first.
async function assertAsTheWindowShows(inputsPerRow) {
    const shown = await resultsShown(driver);
    assert.equal(shown.rows.length, inputsPerRow.length);
    for (const [i, inputs] of inputsPerRow.entries()) {
        const inPage = rowResult(shown.header, shown.rows[i]);
        const inWindow = await windowResult(driver, inputs);
        assert.deepEqual(inPage, inWindow, `row ${i + 1}: ${JSON.stringify(inputs)}`);
    }
}

// Every worked row: every way the window colours its two suggestions (in band, flagged low or
// high, not judged) and its advice.
const pastedRows = workedRows.map((row) => row.inputs);
const rowCells = (inputs) => [
    classOf[inputs.option],
    inputs.slope,
    inputs.response,
    inputs.concentration,
    inputs.maxSignal,
    inputs.testedCapture,
];
const spreadsheetHeader = [
    'Dissociation',
    'Slope (RU/s)',
    'Response (RU)',
    'Conc (nM)',
    'Max signal (RU)',
    'Capture level (RU)',
];
const tsv = (rows) => rows.map((cells) => cells.join('\t') + '\n').join('');

for (const { label, header } of [
    { label: 'with its header', header: spreadsheetHeader },
    { label: 'without a header', header: null },
]) {
    test(`rows pasted from a spreadsheet ${label} are planned and flagged as the window flags them`, async () => {
        const body = pastedRows.map(rowCells);
        const pasted = tsv(header ? [header, ...body] : body);
        await pasteRows(driver, pasted);
        let planned;
        if (header) {
            // A header whose cells all name columns needs no decision: it is planned at once.
            await driver.waitFor(settled);
            const matching = await matchingShown(driver);
            assert.deepEqual(
                matching.cells.map((c) => [c.name, c.first, c.column]),
                header.map((name, i) => [
                    name,
                    body[0][i],
                    ['class', 'slope', 'response', 'concentration', 'max_signal', 'tested_capture'][i],
                ]),
            );
            planned = pasted;
        } else {
            // Without one the user says what each column holds; until then nothing is planned.
            assert.match(
                await driver.waitFor(settled),
                /^The pasted rows have no header: choose below what each column holds/,
            );
            const before = await matchingShown(driver);
            assert.deepEqual(
                before.cells.map((c) => [c.name, c.first, c.column]),
                body[0].map((cell, i) => [`Column ${i + 1}`, cell, 'kept, not read']),
            );
            assert.match(before.problems, /No column is read as slope, response, concentration \(required\)/);
            assert.equal(before.canPlan, false);
            const columns = ['class', 'slope', 'response', 'concentration', 'max_signal', 'tested_capture'];
            for (const [i, column] of columns.entries()) await chooseColumn(driver, i, column);
            await driver.waitFor(() => !document.getElementById('planStart').disabled);
            assert.equal((await matchingShown(driver)).problems, '');
            assert.deepEqual(await driver.downloads(), []);
            await clickBelow(driver, 'planStart');
            // The page plans it under a header of the planner's own names.
            planned = tsv([columns, ...body]);
        }
        const download = await savePlanned(driver);
        assert.equal(download.name, 'pasted-rows-planned.tsv');
        const native = runBatch(scratchFile('pasted.tsv', planned));
        assert.equal(native.status, 0);
        assert.ok((await driver.downloadBytes(download)).equals(native.stdout));

        await assertAsTheWindowShows(pastedRows);
    });
}

// Numbers as a lab in a decimal-comma locale keeps them, in the columns' own order.
const commaRows = [
    'slow_all_in_band',
    'concentration_too_high',
    'on_the_band_edge',
    'both_too_low',
    'no_capture_data',
].map((label) => workedRow(label).inputs);
const withComma = (number) => number.replace('.', ',');
const commaFile =
    'Slope (RU/s);Response (RU);Conc (nM);Dissociation\n' +
    commaRows
        .map(
            (r) =>
                [withComma(r.slope), withComma(r.response), withComma(r.concentration), classOf[r.option]].join(';') +
                '\n',
        )
        .join('');

for (const { label, accept, typed } of [
    { label: 'accepted, they read as the same numbers typed with decimal points', accept: true, typed: (n) => n },
    {
        label: 'declined, they read as typed into the window, where the comma ends the number',
        accept: false,
        typed: withComma,
    },
]) {
    test(`a semicolon file with decimal commas and unit headers: the page offers to read them; ${label}`, async () => {
        const file = scratchFile('assay.csv', commaFile);
        await driver.chooseFile('#planFile', file);
        assert.match(await driver.waitFor(settled), /decimal comma; choose how to read them below, then press Plan/);
        const matching = await matchingShown(driver);
        // The question is shown before anything is planned (its columns and lines are the
        // planner's words: node/table_planning.test.mjs), with neither answer chosen: Plan waits
        // for one.
        assert.notEqual(matching.commaOffer, null);
        assert.equal(matching.canPlan, false);
        assert.deepEqual(await driver.downloads(), []);
        await clickBelow(driver, accept ? 'planDecimalComma' : 'planCommaEnds');
        await driver.waitFor(() => !document.getElementById('planStart').disabled);
        // A changed column choice keeps the answer: the class read as nothing and back.
        await chooseColumn(driver, 3, 'kept, not read');
        await driver.waitFor(() => !document.getElementById('planStart').disabled);
        await chooseColumn(driver, 3, 'class');
        await driver.waitFor(() => !document.getElementById('planStart').disabled);
        assert.equal(
            await driver.evaluate(() => document.querySelector('input[name=planDecimalComma]:checked').id),
            accept ? 'planDecimalComma' : 'planCommaEnds',
        );
        assert.deepEqual(await driver.downloads(), []);
        await clickBelow(driver, 'planStart');
        const download = await savePlanned(driver);
        assert.equal(download.name, 'assay-planned.csv');
        const native = runBatch(file, accept ? ['--decimal-comma'] : []);
        assert.equal(native.status, 0);
        assert.ok((await driver.downloadBytes(download)).equals(native.stdout));
        await assertAsTheWindowShows(
            commaRows.map((r) =>
                typedInputs(r.option, typed(r.slope), typed(r.response), typed(r.concentration), '', ''),
            ),
        );
    });
}

// A header the planner cannot read as it stands; the user's choice makes it plannable, and the
// page plans it as bindora-batch plans the header the user meant.
for (const { label, text, problem, invalid, fix, meant, answer } of [
    {
        label: 'two cells naming one column',
        text: 'Sample,Slope (RU/s),Response (RU),Conc [nM],Initial slope\nA1,0.5,30,100,7\nA2,2,20,10,0.1\n',
        problem: /Several columns are read as slope: "Slope \(RU\/s\)", "Initial slope"\. Keep one/,
        invalid: [1, 4],
        fix: [4, 'kept, not read'],
        meant: 'Sample,Slope (RU/s),Response (RU),Conc [nM],Note\n',
    },
    {
        label: 'a required column under a word of its own',
        text: 'slope;response;amount (nM);class\n0,5;30;100;slow\n2;20;10;fast\n',
        problem: /No column is read as concentration \(required\)/,
        invalid: [],
        fix: [2, 'concentration'],
        meant: 'slope;response;concentration;class\n',
        // Its decimal comma is asked about once the columns are read: as the window reads it.
        answer: 'planCommaEnds',
    },
]) {
    test(`the matching shown and changed: ${label}`, async () => {
        const file = scratchFile('lab.csv', text);
        await driver.chooseFile('#planFile', file);
        await driver.waitFor(settled);
        const shown = await matchingShown(driver);
        assert.match(shown.problems, problem);
        assert.deepEqual(
            shown.cells.flatMap((c, i) => (c.invalid ? [i] : [])),
            invalid,
        );
        assert.equal(shown.canPlan, false);
        assert.deepEqual(await driver.downloads(), []);

        await chooseColumn(driver, ...fix);
        if (answer) {
            await driver.waitFor(() => !document.getElementById('planCommaOffer').hidden);
            await clickBelow(driver, answer);
        }
        await driver.waitFor(() => !document.getElementById('planStart').disabled);
        const fixed = await matchingShown(driver);
        assert.equal(fixed.problems, '');
        assert.ok(fixed.cells.every((c) => !c.invalid));
        await clickBelow(driver, 'planStart');
        const planned = await driver.downloadBytes(await savePlanned(driver));
        const native = runBatch(scratchFile('meant.csv', meant + text.slice(text.indexOf('\n') + 1)));
        assert.equal(native.status, 0);
        const afterHeader = (bytes) => bytes.subarray(bytes.indexOf(10));
        assert.ok(afterHeader(planned).equals(afterHeader(native.stdout)));
    });
}

test('a cell that looks like markup is shown as text and runs nothing', async () => {
    const markup = '<img src=x onerror="window.bindoraMarkupRan=true"><b>bold</b>';
    await pasteRows(driver, `slope\tresponse\tconcentration\tnote\n0.5\t30\t100\t${markup}\n`);
    await savePlanned(driver);
    const shown = await resultsShown(driver);
    assert.equal(shown.rows[0][3].text, markup);
    // The rows come from the pasted rows, the planner's first action: once it counts as handled
    // they are all drawn. Markup parsed anywhere, even in an element never shown, would have
    // started loading its image then; the same broken image asked for after it fails after it.
    await driver.waitFor(handledAtLeast, 1);
    await driver.evaluate(
        () =>
            new Promise((resolve) => {
                const probe = new Image();
                probe.onload = () => resolve(true);
                probe.onerror = () => resolve(true);
                probe.src = 'x';
            }),
    );
    assert.deepEqual(
        await driver.evaluate(() => ({
            ran: window.bindoraMarkupRan === true,
            elements: document.querySelectorAll('#planner img, #planner b').length,
        })),
        { ran: false, elements: 0 },
    );
});

test('rows pasted without a header from a decimal-comma spreadsheet: the offer names the column and the pasted line', async () => {
    const rows = 'slow\t0,5\t30\t100\nfast\t2\t20\t10\n';
    await pasteRows(driver, rows);
    await driver.waitFor(settled);
    // The first row is not read as a header, so its cells are looked at once the columns are chosen.
    assert.equal((await matchingShown(driver)).commaOffer, null);
    const columns = ['class', 'slope', 'response', 'concentration'];
    for (const [i, column] of columns.entries()) await chooseColumn(driver, i, column);
    // The question is asked once the columns are chosen, and Plan waits for its answer.
    await driver.waitFor(() => !document.getElementById('planCommaOffer').hidden);
    await driver.waitFor(handledAtLeast, 5);
    const asked = await matchingShown(driver);
    // Its words, naming the column and the pasted line, are the planner's (node/table_planning).
    assert.notEqual(asked.commaOffer, null);
    assert.equal(asked.canPlan, false);
    await clickBelow(driver, 'planDecimalComma');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    await clickBelow(driver, 'planStart');
    const download = await savePlanned(driver);
    const native = runBatch(scratchFile('pasted.tsv', columns.join('\t') + '\n' + rows), ['--decimal-comma']);
    assert.ok((await driver.downloadBytes(download)).equals(native.stdout));
    assert.equal(
        rowResult((await resultsShown(driver)).header, (await resultsShown(driver)).rows[0]).maxConc.text,
        native.stdout.toString('utf8').split('\n')[1].split('\t')[4],
    );
});
