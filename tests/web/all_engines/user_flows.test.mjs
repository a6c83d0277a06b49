// SPDX-License-Identifier: MIT
// Level: every engine. Each flow runs the page's script through the engine's own keyboard, mouse,
// layout, focus, file chooser, drop, clipboard, download links, printing and worker: a script
// that breaks in one engine breaks a flow there.
// Each user flow once, end to end, with a few decisive checks at each step: a calculation typed
// into the window, the plan's series and pipetting, the printed sheet, the day's list and its
// export, and a table chosen, answered, planned, saved and copied, and one dropped. What each
// step computes is checked in full by the Chromium and node files.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { copiedPlan } from '../lib/copied_plan.mjs';
import {
    catchCopies,
    chooseColumn,
    clickBelow,
    copies,
    matchingShown,
    resultsShown,
    runBatch,
    savePlanned,
    settled,
} from '../lib/lab_table_page.mjs';
import { runNativePlanner } from '../lib/native_planner.mjs';
import { alertColours, engine, normalColours, PageDriver } from '../lib/page_driver.mjs';
import { printed } from '../lib/printed_sheet.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-flows-');
useBrowser({
    // Tall enough for the fields and lists under the window to be clicked.
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser, { height: 1400 });
    },
    afterEach: () => driver.close(),
});

// "2026-12-13 11:30 +01:00"
const isoTime = /\d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}/;

// The calculations the page has finished with, their announcement said.
const calculationsHandled = (count) =>
    driver.waitFor((n) => Number(document.getElementById('announcement').dataset.handled) >= n, count);

// A select or a checkbox as the user's click leaves it.
const choose = (id, value) =>
    driver.evaluate(
        ([id, value]) => {
            const field = document.getElementById(id);
            if (field.type === 'checkbox') field.checked = value;
            else field.value = value;
            field.dispatchEvent(new Event('change', { bubbles: true }));
        },
        [id, value],
    );

test('calculate: a worked example typed in shows its suggestions, the flag and the advice', async () => {
    const row = workedRow('concentration_too_high');
    await driver.calculate(row.inputs);
    await calculationsHandled(1);
    const texts = await driver.texts();
    assert.deepEqual([texts.Text956, texts.Text965], [row.maxConc, row.captureLevel]);
    assert.equal((await driver.state()).selectedClass, row.inputs.option);
    assert.deepEqual(await driver.coloursOf('Text956'), alertColours, 'the flagged result is black on red');
    assert.deepEqual(await driver.coloursOf('Text965'), await normalColours(driver));
    assert.equal(await driver.message(), row.advice);
    assert.deepEqual(
        await driver.evaluate(() => ({
            said: document.getElementById('Text956Check').textContent,
            invalid: document.getElementById('Text956').getAttribute('aria-invalid'),
        })),
        { said: `Flagged: above its band. ${row.advice}`, invalid: 'true' },
    );
});

// Max conc 187 nM, a 10 µM stock, 130 µL per concentration, 30 µL dead volume, a blank.
const workedLines = [
    'tube 1: 187 nM, 5.9 µL of stock + 309.1 µL buffer = 315.0 µL',
    'tube 2: 93.5 nM, 155.0 µL of tube 1 + 155.0 µL buffer = 310.0 µL',
    'tube 3: 46.8 nM, 150.0 µL of tube 2 + 150.0 µL buffer = 300.0 µL',
    'tube 4: 23.4 nM, 140.0 µL of tube 3 + 140.0 µL buffer = 280.0 µL',
    'tube 5: 11.7 nM, 120.0 µL of tube 4 + 120.0 µL buffer = 240.0 µL',
    'tube 6: 5.84 nM, 80.0 µL of tube 5 + 80.0 µL buffer = 160.0 µL',
    'blank: 160.0 µL buffer = 160.0 µL',
    'total: 5.9 µL of stock (10 µM), 1114.1 µL buffer',
];

async function plannedWorkedExample() {
    await driver.calculate(workedRow('slow_all_in_band').inputs);
    await choose('planStockUnit', 'µM');
    await driver.enter('planVolume', '130');
    await driver.enter('planDeadVolume', '30');
    await driver.enter('planStock', '10');
    await driver.enter('planAnalyte', '<b>IL-6</b>');
}

test("plan: the series and the pipetting rows follow the plan's fields, and the plan copies", async () => {
    await plannedWorkedExample();
    const shown = await driver.evaluate(() => ({
        series: [...document.querySelectorAll('#planSeries li')].map((li) => li.textContent),
        rows: [...document.getElementById('planPipettingTable').tBodies[0].rows].map((row) =>
            [...row.cells].map((c) => c.textContent),
        ),
        total: document.getElementById('planPipettingTotal').textContent,
    }));
    assert.deepEqual(shown.series, ['187 nM', '93.5 nM', '46.8 nM', '23.4 nM', '11.7 nM', '5.84 nM']);
    assert.deepEqual(shown.rows[0], ['tube 1', '187', '5.9', 'stock', '309.1', '315.0']);
    assert.deepEqual(shown.rows.at(-1), ['blank', '', '', '', '160.0', '160.0']);
    assert.equal(shown.total, workedLines.at(-1));
    // A new factor typed in makes the series again.
    await driver.enter('planFactor', '3');
    assert.equal(
        await driver.evaluate(() => document.querySelector('#planSeries li:nth-child(2)').textContent),
        '62.3 nM',
    );
    const copied = await copiedPlan(driver);
    assert.ok(copied.includes('analyte: <b>IL-6</b>'), `copied: ${copied.join('\n')}`);
    assert.ok(copied.includes('serial dilution, factor 3 (nM): 187, 62.3, 20.8, 6.93, 2.31, 0.770'));
});

test('print: "Print plan" prints the sheet with the pipetting lines, the time and the typed text as text', async () => {
    await plannedWorkedExample();
    await driver.evaluate(() => {
        window.bindoraTestPrinted = 0;
        window.print = () => {
            window.bindoraTestPrinted += 1;
        };
    });
    await driver.click('planPrint');
    const sheet = await driver.evaluate(() => ({
        printed: window.bindoraTestPrinted,
        when: document.getElementById('sheetWhen').textContent,
        pipetting: [...document.querySelectorAll('#sheetPipettingLines li')].map((li) => li.textContent),
        analyte: [...document.querySelectorAll('#sheetTable tr')]
            .map((row) => [...row.cells].map((c) => c.textContent))
            .find((cells) => cells[0] === 'analyte'),
        markup: document.querySelectorAll('#planSheet b').length,
    }));
    assert.equal(sheet.printed, 1, 'the button prints once');
    assert.match(sheet.when, new RegExp(`^Printed ${isoTime.source}$`));
    assert.deepEqual(sheet.pipetting, workedLines);
    assert.deepEqual(sheet.analyte, ['analyte', '<b>IL-6</b>', '']);
    assert.equal(sheet.markup, 0);
    // On paper, where the test can print: Chromium's PDF of the page.
    if (engine === 'chromium') {
        const paper = await printed(driver);
        for (const line of workedLines) assert.ok(paper.words.includes(line), `printed: "${line}"`);
        assert.ok(paper.words.includes('analyte <b>IL-6</b>'));
        assert.equal(paper.pages, 1);
    }
});

test("the day: each calculation is listed, and its export is saved as the planner's own table", async () => {
    await driver.enter('planAnalyte', 'TNF, "lot 4"');
    await driver.calculate(workedRow('slow_all_in_band').inputs);
    await calculationsHandled(1);
    await driver.calculate(workedRow('concentration_too_high').inputs);
    await calculationsHandled(2);
    const listed = await driver.evaluate(() =>
        [...document.querySelectorAll('#dayList li')].map((item) => ({
            summary: item.querySelector('.daySummary').textContent,
            advice: item.querySelector('.dayAdvice')?.textContent ?? '',
        })),
    );
    assert.equal(listed.length, 2);
    assert.match(listed[0].summary, new RegExp(`^${isoTime.source} · `));
    assert.ok(listed[0].summary.includes('TNF, "lot 4"'), listed[0].summary);
    assert.equal(listed[1].advice, workedRow('concentration_too_high').advice);

    await clickBelow(driver, 'dayExport');
    await driver.waitFor(() => Number(document.getElementById('day').dataset.handled) >= 1);
    const downloads = await driver.downloads();
    assert.deepEqual(
        downloads.map((d) => d.name),
        ['bindora-day.csv'],
    );
    const bytes = await driver.downloadBytes(downloads[0]);
    assert.equal(bytes.toString('utf8').trimEnd().split('\n').length, 3);
    const native = runNativePlanner(scratchFile('bindora-day.csv', bytes));
    assert.equal(native.status, 0, native.stderr);
    assert.ok(native.stdout.equals(bytes), 'bindora-batch gives the export back byte for byte');
});

// A lab's semicolon table: its concentration under a word of its own, numbers with decimal
// commas.
const labTable = 'Sample;Slope (RU/s);Response (RU);amount (nM);Dissociation\nA1;0,5;30;100;slow\nA2;2;20;10;fast\n';

test('a table: chosen, its column and its commas answered, planned, saved and copied; then one dropped', async () => {
    const file = scratchFile('lab.csv', labTable);
    await driver.chooseFile('#planFile', file);
    await driver.waitFor(settled);
    const before = await matchingShown(driver);
    assert.match(before.problems, /No column is read as concentration \(required\)/);
    assert.equal(before.canPlan, false);

    await chooseColumn(driver, 3, 'concentration');
    await driver.waitFor(() => !document.getElementById('planCommaOffer').hidden);
    assert.match((await matchingShown(driver)).commaOffer, /"Slope \(RU\/s\)" \(read as slope\) from line 2/);
    await clickBelow(driver, 'planDecimalComma');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    assert.deepEqual(await driver.downloads(), [], 'nothing saved unasked');
    await clickBelow(driver, 'planStart');
    const download = await savePlanned(driver);
    assert.equal(download.name, 'lab-planned.csv');
    const native = runBatch(file, ['--column', 'concentration=amount (nM)', '--decimal-comma']);
    assert.equal(native.status, 0, native.stderr);
    assert.ok((await driver.downloadBytes(download)).equals(native.stdout), "the saved file is bindora-batch's");

    // The rows shown are the planned ones.
    const planned = native.stdout.toString('utf8');
    const shown = await resultsShown(driver);
    assert.deepEqual(
        [shown.header, ...shown.rows.map((row) => row.map((cell) => cell.text))],
        planned
            .trimEnd()
            .split('\n')
            .map((line) => line.split(';')),
    );

    // Copied for a spreadsheet: the planned table, its cells separated by tabs.
    await catchCopies(driver);
    await clickBelow(driver, 'planResultsCopy');
    assert.ok(!planned.includes('"'), 'no quoted cell: the tabs are the separators');
    const copiedText = planned.replaceAll(';', '\t');
    assert.deepEqual(await copies(driver), [copiedText]);
    assert.match(await driver.text('#planResultsCopied'), /^Copied 3 lines/);
    // And it is on the browser's own clipboard: pasted into the page's paste box, the same text,
    // which the page reads at once as pasted rows.
    const actions = await driver.evaluate(() => Number(document.getElementById('planner').dataset.handled));
    await clickBelow(driver, 'planPaste');
    await driver.press('Control+V');
    assert.equal(await driver.waitFor(() => document.getElementById('planPaste').value), copiedText);
    await driver.waitFor((n) => Number(document.getElementById('planner').dataset.handled) > n, actions);

    // A file dropped on the page is planned in its turn, named as dropped.
    const dropped = 'class,slope,response,concentration\nmild,0.5,30,100\n';
    await driver.evaluate((text) => {
        const files = new DataTransfer();
        files.items.add(new File([text], 'dropped.csv', { type: 'text/csv' }));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
    }, dropped);
    await driver.waitFor(() => /^Planned dropped\.csv/.test(document.getElementById('planMessage').textContent));
    const saved = await savePlanned(driver);
    assert.equal(saved.name, 'dropped-planned.csv');
    assert.ok((await driver.downloadBytes(saved)).equals(runBatch(scratchFile('dropped.csv', dropped)).stdout));
});
