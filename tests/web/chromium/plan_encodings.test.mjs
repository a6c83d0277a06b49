// SPDX-License-Identifier: MIT
// Level: Chromium. What a browser keeps for a local page is its own, and a script can take the
// storage away in Chromium alone, so the page's keeping, forgetting and doing without are shown
// there.
// "Plan a table" with a French spreadsheet's export, as it saves one: Windows-1252, semicolons,
// decimal commas and header words of its own. The choices for its header are kept in the
// browser, where it lets the page keep them, and can be forgotten. The export read, shown and
// saved is tried in every engine (all_engines/plan_files.test.mjs), its planning in node
// (node/table_planning.test.mjs).
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { chooseColumn, clickBelow, matchingShown, savePlanned, settled } from '../lib/lab_table_page.mjs';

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

test('the choices for a header are kept in this browser: the same export plans again unasked, until forgotten', async () => {
    const file = scratchFile('export.csv', frenchExport);
    await driver.chooseFile('#planFile', file);
    await driver.waitFor(settled);
    assert.equal(await memoryShown(), null);
    await chooseFrenchColumns();
    await clickBelow(driver, 'planStart');
    assert.match(await driver.waitFor(settled), /^Planned export\.csv/);
    assert.match(await memoryShown(), /^Your column choices for this header are kept in this browser\. Forget them$/);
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
});

test('a browser that keeps nothing for the page: the page asks each time and never fails', async () => {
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
});
