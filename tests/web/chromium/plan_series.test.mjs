// SPDX-License-Identifier: MIT
// Level: Chromium. The page passes the series option and its factor to the module and shows the
// columns, colours and refusal it gets back, the same script in every engine.
// "Plan a table" with the 6-point series: the option adds conc_1 to conc_6 to the planned rows
// shown and to the saved file, byte for byte as bindora-batch --series writes them, the
// suggestions keeping their colours; a factor the planner refuses gets its message and no file.
// The page's own default factor is shown here; a typed factor and every refused one are
// planned in node too (table_reasons_series).
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { clickBelow, resultsShown, runBatch, savePlanned, settled } from '../lib/lab_table_page.mjs';
import { refusalMessage } from '../lib/native_planner.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-plan-series-');
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

// In band, flagged high, flagged low, a zero input, an unknown class.
const panel =
    'class,slope,response,concentration,max_signal,tested_capture\n' +
    'slow,0.5,30,100,100,200\n' +
    'slow,0.2,40,100,100,200\n' +
    'wink,5,10,100,100,200\n' +
    'mild,0,30,100,,\n' +
    'odd,1,1,1,,\n';
const seriesHeader = ['conc_1', 'conc_2', 'conc_3', 'conc_4', 'conc_5', 'conc_6'];

// The series option as the user sets it: the checkbox ticked, the factor typed over the box's
// text (left as it is when `factor` is null).
async function askForSeries(factor) {
    await clickBelow(driver, 'planTableSeries');
    assert.equal(await driver.evaluate(() => document.getElementById('planTableSeries').checked), true);
    if (factor !== null) await driver.enter('planTableFactor', factor);
}

// The classes the shown rows' two suggestion cells carry: their colours follow their checks.
const suggestionClasses = () =>
    driver.evaluate(() => {
        const table = document.getElementById('planResultTable');
        const header = [...table.tHead.rows[0].cells].map((c) => c.textContent);
        const at = header.indexOf('max_conc');
        return [...table.tBodies[0].rows].map((row) => [row.cells[at].className, row.cells[at + 1].className]);
    });

for (const [label, factor, options, firstSeries] of [
    ['the default factor', null, ['--series'], ['187', '93.5', '46.8', '23.4', '11.7', '5.84']],
]) {
    test(`the series (${label}) adds six columns to the rows shown and the saved file`, async () => {
        await askForSeries(factor);
        const file = scratchFile('panel.csv', panel);
        await driver.chooseFile('#planFile', file);
        const download = await savePlanned(driver);
        const native = runBatch(file, options);
        assert.equal(native.status, 0);
        assert.ok(
            (await driver.downloadBytes(download)).equals(native.stdout),
            "the saved file differs from bindora-batch's output",
        );
        const shown = await resultsShown(driver);
        assert.deepEqual(shown.header.slice(-8), ['error', 'reason', ...seriesHeader]);
        const cells = shown.rows.map((row) => row.map((cell) => cell.text));
        assert.deepEqual(cells[0].slice(-6), firstSeries);
        // The error row and the unknown class have none.
        assert.deepEqual(cells[3].slice(-8), ['zero-input', 'slope "0" is 0', '', '', '', '', '', '']);
        assert.deepEqual(cells[4].slice(-8), [
            'unknown-class',
            'class "odd" is not slow, mild, fast or wink',
            '',
            '',
            '',
            '',
            '',
            '',
        ]);
        // The series cells do not move the suggestions' colours onto other cells.
        assert.deepEqual(await suggestionClasses(), [
            ['planPassed', 'planPassed'],
            ['planFlagged', 'planPassed'],
            ['planFlagged', 'planFlagged'],
            ['planStartMaxConc', 'planStartCapture'],
            ['planStartMaxConc', 'planStartCapture'],
        ]);
    });
}

for (const factor of ['2,5']) {
    test(`a factor the planner refuses ("${factor}") gets its message and no file`, async () => {
        await askForSeries(factor);
        const file = scratchFile('panel.csv', panel);
        await driver.chooseFile('#planFile', file);
        const message = await driver.waitFor(settled);
        const native = runBatch(file, ['--series', '--factor', factor]);
        assert.equal(native.status, 2);
        const refusal = refusalMessage(native.stderr).replace(/^--factor: /, '');
        assert.ok(message.includes(refusal), `${message} / ${refusal}`);
        assert.match(message, /Nothing was saved/);
        assert.deepEqual(await driver.downloads(), []);
        // Put right, the same table plans with the series.
        await driver.enter('planTableFactor', '2.5');
        await clickBelow(driver, 'planStart');
        await savePlanned(driver);
        const shown = await resultsShown(driver);
        assert.deepEqual(shown.header.slice(-6), seriesHeader);
    });
}
