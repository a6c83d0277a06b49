// SPDX-License-Identifier: MIT
// Level: Chromium. It asserts how the page's script wires a chosen table to the question it asks,
// the file it offers and the message it shows, the same script and WebAssembly in every engine.
// "Plan a table" below the window: a chosen CSV file comes back as the planned file, byte for
// byte what bindora-batch writes, and a planned file chosen again is offered under its own name;
// a malformed one gets its message naming the line and no file.
import assert from 'node:assert/strict';

import { runNativePlanner } from '../lib/native_planner.mjs';
import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { clickBelow, savePlanned, settled } from '../lib/lab_table_page.mjs';
import { seededTable } from '../lib/seeded_rows.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-plan-');
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

// The file as the file control's chooser would give it (the chooser is the browser's own
// dialog, so the engine sets the control's file directly).
const chooseFile = (file) => driver.chooseFile('#planFile', file);

// Whether the planner has finished with this many of the user's actions (it counts them on its
// element once all each one does is done, a download offered included).
const handledAtLeast = (count) => Number(document.getElementById('planner').dataset.handled) >= count;

test('a chosen table comes back planned, byte for byte as bindora-batch writes it', async () => {
    // A file is bytes: a cell that is no UTF-8 comes back as it went in.
    const file = scratchFile(
        'panel.csv',
        Buffer.concat([Buffer.from(seededTable(8, 300)), Buffer.from('mild,1,50,50,,\xff\xfeq\xe9\n', 'latin1')]),
    );
    await chooseFile(file);
    // The seeded rows hold cells such as "12,5" in number columns: the page asks how to read
    // them before planning, with no answer chosen. Answered "as the window reads them", they are
    // read as bindora-batch reads them with --comma-ends-number; without an answer bindora-batch
    // warns and leaves their rows unplanned.
    const native = runNativePlanner(file, ['--comma-ends-number']);
    assert.equal(native.status, 0);
    assert.match(runNativePlanner(file).stderr, /decimal comma/);
    assert.match(await driver.waitFor(settled), /choose how to read them below, then press Plan/);
    assert.deepEqual(
        await driver.evaluate(() => ({
            asked: !document.getElementById('planCommaOffer').hidden,
            answered: [...document.getElementsByName('planDecimalComma')].some((answer) => answer.checked),
            canPlan: !document.getElementById('planStart').disabled,
        })),
        { asked: true, answered: false, canPlan: false },
    );
    assert.deepEqual(await driver.downloads(), []);
    await clickBelow(driver, 'planCommaEnds');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    await clickBelow(driver, 'planStart');
    const download = await savePlanned(driver);
    assert.equal(download.name, 'panel-planned.csv');
    assert.ok(
        (await driver.downloadBytes(download)).equals(native.stdout),
        "the planned file differs from bindora-batch's output",
    );
    assert.equal((await driver.downloads()).length, 1);
    assert.doesNotMatch(await driver.text('#planMessage'), /line \d/);
});

test('a planned file chosen again is planned and offered under its own name', async () => {
    // Rows planned, unplanned and empty, with CRLF line ends (planned again to the same bytes:
    // node/table_planning.test.mjs).
    const table =
        'Sample;Dissociation;Slope (RU/s);Response (RU);Conc (uM)\r\n' +
        'A1;mild;0.5;30;0.1\r\n' +
        'A2;slow;n.d.;30;0.1\r\n' +
        ';;;;\r\n' +
        'A3;wink;2;250;1.5\r\n';
    await chooseFile(scratchFile('run.csv', table));
    const first = await driver.downloadBytes(await savePlanned(driver));
    await chooseFile(scratchFile('run-planned.csv', first));
    const again = await savePlanned(driver);
    assert.equal(again.name, 'run-planned-planned.csv');
});

for (const [label, text, line] of [
    ['a row with a cell too few', 'class,slope,response,concentration\nslow,0.5,30,100\nmild,1,50\n', 3],
    ['a quoted cell never closed', 'slope,response,concentration\n0.5,30,100\n1,50,"50\n2,20,10\n', 3],
]) {
    test(`a malformed table (${label}) gets a message naming the line and no file`, async () => {
        const file = scratchFile('broken.csv', text);
        await chooseFile(file);
        await driver.waitFor(
            () =>
                !document.getElementById('planner').hasAttribute('aria-busy') &&
                document.getElementById('planMessage').innerText.trim() !== '',
        );
        const message = await driver.text('#planMessage');
        // The words are the planner's, as bindora-batch's (node/table_planning.test.mjs).
        assert.match(message, new RegExp(`\\bline ${line}\\b`));
        // The chosen file is the planner's first action: once it counts as handled, a file to
        // save would have been offered.
        await driver.waitFor(handledAtLeast, 1);
        assert.deepEqual(await driver.downloads(), []);
        assert.equal(await driver.evaluate(() => document.getElementById('planSaveLine').hidden), true);
        // The window is untouched by it.
        assert.deepEqual((await driver.state()).message, '');
    });
}
