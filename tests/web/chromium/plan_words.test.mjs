// SPDX-License-Identifier: MIT
// Level: Chromium. The page shows the module's reasons and note and offers its planned file, the
// same script in every engine; choosing and saving files in each engine is the user flows' part.
// "Plan a table" with rows the planner cannot plan: each says why in its reason cell, the note
// counts the planned and the unplanned rows and gives the first reasons, a spreadsheet's empty
// rows are kept without being counted as errors, the CRLF lines come back CRLF. The planned
// bytes, reasons and note themselves, and a table in µM, are checked in node
// (table_reasons_series).
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { resultsShown, runBatch, savePlanned } from '../lib/lab_table_page.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-plan-words-');
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

// The cells shown under the planner's result columns, row by row.
async function shownResults() {
    const shown = await resultsShown(driver);
    const first = shown.header.indexOf('max_conc');
    return { note: shown.note, rows: shown.rows.map((row) => row.slice(first).map((cell) => cell.text)) };
}

test('rows not planned say why, the note counts them, and empty rows are kept apart', async () => {
    // A comma-decimal lab's export: semicolons, CRLF, the trailing empty rows it saves.
    const table =
        'Dissociation;Slope (RU/s);Response (RU);Conc (nM)\r\n' +
        'mild;0.5;30;100\r\n' +
        'mild;0.5;;100\r\n' +
        'medium;0.5;30;100\r\n' +
        'slow;n.d.;30;100\r\n' +
        'fast;0.5;30;0\r\n' +
        ';;;\r\n' +
        ';;;\r\n';
    const file = scratchFile('lab.csv', table);
    await driver.chooseFile('#planFile', file);
    const download = await savePlanned(driver);
    const native = runBatch(file);
    assert.equal(native.status, 0);
    const saved = await driver.downloadBytes(download);
    assert.ok(saved.equals(native.stdout), "the saved file differs from bindora-batch's output");
    assert.ok(saved.toString('utf8').endsWith(';;;;;;;;;;\r\n'), 'the lines keep their CRLF');
    const { note, rows } = await shownResults();
    assert.deepEqual(
        rows.map((row) => row.slice(-2)),
        [
            ['', ''],
            ['zero-input', 'response is empty'],
            ['unknown-class', 'class "medium" is not slow, mild, fast or wink'],
            ['zero-input', 'slope "n.d." is not a number'],
            ['zero-input', 'concentration "0" is 0'],
            ['', ''],
            ['', ''],
        ],
    );
    assert.equal(
        note.split(' Red:')[0],
        '1 row planned, 4 not planned: line 3: response is empty; line 4: class "medium" is not ' +
            'slow, mild, fast or wink; line 5: slope "n.d." is not a number; 1 more in the reason ' +
            'column. 2 rows are empty, kept as they are.',
    );
});
