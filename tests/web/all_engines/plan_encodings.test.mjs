// SPDX-License-Identifier: MIT
// "Plan a table" with a French spreadsheet's export, as it saves one: Windows-1252, semicolons,
// decimal commas and header words of its own. Its text shows as the characters it holds, its
// columns are chosen once, and the saved table keeps its bytes; the choices for its header are
// kept in the browser, where it lets the page keep them, and can be forgotten.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { engine, PageDriver } from '../lib/page_driver.mjs';
import {
    chooseColumn,
    clickBelow,
    matchingShown,
    resultsShown,
    runBatch,
    savePlanned,
    settled,
} from '../lib/lab_table_page.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-plan-encodings-');
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

// The rows of the export, after a header: "Lösung", "Bêta" and "déjà vu" each a byte a letter, a
// concentration in µM (0xB5), a cell that is not a number.
const rows =
    'L\xf6sung A;0,5;30;0,1;d\xe9j\xe0 vu\r\n' + 'B\xeata;0,2;40;0,1;\xab ok \xbb\r\n' + 'Gamma;n.d.;40;0,1;\r\n';
const frenchHeader = '\xc9chantillon;Pente (RU/s);R\xe9ponse (RU);Concentration (\xb5M);Remarque\r\n';
const frenchExport = Buffer.from(frenchHeader + rows, 'latin1');
// The same bytes under header words the planner reads by itself.
const englishHeader = '\xc9chantillon;slope (RU/s);response (RU);Concentration (\xb5M);Remarque\r\n';
const englishExport = Buffer.from(englishHeader + rows, 'latin1');
const resultNames = ';max_conc;capture_level;max_conc_check;capture_level_check;advice;error;reason\r\n';

// Chooses the two columns the French words name, and reads decimal commas as points.
async function chooseFrenchColumns() {
    await chooseColumn(driver, 1, 'slope');
    await chooseColumn(driver, 2, 'response');
    await clickBelow(driver, 'planDecimalComma');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
}

const memoryShown = () =>
    driver.evaluate(() => {
        const line = document.getElementById('planMemoryLine');
        return line.hidden ? null : line.innerText;
    });

test('a French Windows-1252 export: shown as its characters, planned as chosen, saved with its bytes', async () => {
    const file = scratchFile('export.csv', frenchExport);
    await driver.chooseFile('#planFile', file);
    assert.match(await driver.waitFor(settled), /^export\.csv: some header cells look like inputs/);
    assert.equal(
        await driver.text('#planEncodingNote'),
        'The table is not UTF-8: it is read as Windows-1252, the encoding older spreadsheets save in, ' +
            'and the saved file keeps its bytes as they are.',
    );
    const shown = await matchingShown(driver);
    assert.deepEqual(
        shown.cells.map((cell) => [cell.name, cell.first]),
        [
            ['\u00c9chantillon', 'L\u00f6sung A'],
            ['Pente (RU/s)', '0,5'],
            ['R\u00e9ponse (RU)', '30'],
            ['Concentration (\u00b5M)', '0,1'],
            ['Remarque', 'd\u00e9j\u00e0 vu'],
        ],
    );
    await chooseFrenchColumns();
    await clickBelow(driver, 'planStart');
    assert.match(await driver.waitFor(settled), /^Planned export\.csv/);
    const results = await resultsShown(driver);
    assert.equal(results.rows[0][0].text, 'L\u00f6sung A');
    assert.equal(results.rows[0][4].text, 'd\u00e9j\u00e0 vu');
    assert.match(results.note, /line 4: slope "n\.d\." is not a number/);

    // The saved table: the export's own bytes, then the results, as bindora-batch plans the same
    // rows under header words it reads, with the decimal comma read as a point.
    const saved = await driver.downloadBytes(await savePlanned(driver));
    const batch = runBatch(scratchFile('english.csv', englishExport), ['--decimal-comma']);
    assert.equal(batch.status, 0);
    assert.match(batch.stderr, /warning: the table is not UTF-8: it is read as Windows-1252/);
    const headerEnd = (bytes) => bytes.indexOf('\r\n') + 2;
    assert.ok(
        saved.subarray(0, headerEnd(saved)).equals(Buffer.from(frenchHeader.slice(0, -2) + resultNames, 'latin1')),
        saved.subarray(0, headerEnd(saved)).toString('latin1'),
    );
    assert.ok(saved.subarray(headerEnd(saved)).equals(batch.stdout.subarray(headerEnd(batch.stdout))));
    assert.ok(saved.includes(Buffer.from('L\xf6sung A;0,5;30;0,1;d\xe9j\xe0 vu;136;', 'latin1')));
});

test(
    'the choices for a header are kept in this browser: the same export plans again unasked, until forgotten',
    { skip: engine !== 'chromium' && 'what a browser keeps for a local page is its own: shown in Chromium' },
    async () => {
        const file = scratchFile('export.csv', frenchExport);
        await driver.chooseFile('#planFile', file);
        await driver.waitFor(settled);
        assert.equal(await memoryShown(), null);
        await chooseFrenchColumns();
        await clickBelow(driver, 'planStart');
        assert.match(await driver.waitFor(settled), /^Planned export\.csv/);
        assert.match(
            await memoryShown(),
            /^Your column choices for this header are kept in this browser\. Forget them$/,
        );
        const first = await driver.downloadBytes(await savePlanned(driver));

        // Chosen again, and after the page is loaded again: planned at once, as chosen.
        for (const again of ['chosen again', 'after a reload']) {
            if (again === 'after a reload') await driver.reload();
            await driver.chooseFile('#planFile', file);
            assert.match(await driver.waitFor(settled), /^Planned export\.csv/, again);
            assert.match(await memoryShown(), /kept in this browser/, again);
            const shown = await matchingShown(driver);
            assert.deepEqual(
                shown.cells.map((cell) => cell.column),
                ['kept, not read', 'slope', 'response', 'concentration', 'kept, not read'],
                again,
            );
            assert.ok((await driver.downloadBytes(await savePlanned(driver))).equals(first), again);
        }

        // Another header is not this one.
        await driver.chooseFile(
            '#planFile',
            scratchFile('other.csv', Buffer.from(frenchHeader.replace('Remarque', 'Note') + rows, 'latin1')),
        );
        assert.match(await driver.waitFor(settled), /^other\.csv: some header cells look like inputs/);
        assert.equal(await memoryShown(), null);

        // Forgotten: the export asks again.
        await driver.chooseFile('#planFile', file);
        assert.match(await driver.waitFor(settled), /^Planned export\.csv/);
        await clickBelow(driver, 'planForget');
        assert.match(await driver.waitFor(settled), /forgotten/);
        assert.equal(await memoryShown(), null);
        await driver.chooseFile('#planFile', file);
        assert.match(await driver.waitFor(settled), /^export\.csv: some header cells look like inputs/);
        assert.equal(await memoryShown(), null);
    },
);

test(
    'a browser that keeps nothing for the page: the page asks each time and never fails',
    { skip: engine !== 'chromium' && 'storage taken away by a script: shown in Chromium' },
    async () => {
        // Storage that throws when it is asked for, as some browsers do for a local page.
        await driver.evaluate(() =>
            Object.defineProperty(window, 'localStorage', {
                get() {
                    throw new DOMException('The operation is insecure.', 'SecurityError');
                },
            }),
        );
        const file = scratchFile('export.csv', frenchExport);
        for (let time = 0; time < 2; ++time) {
            await driver.chooseFile('#planFile', file);
            assert.match(await driver.waitFor(settled), /^export\.csv: some header cells look like inputs/);
            await chooseFrenchColumns();
            await clickBelow(driver, 'planStart');
            assert.match(await driver.waitFor(settled), /^Planned export\.csv/);
            assert.equal(await memoryShown(), null);
        }
    },
);
