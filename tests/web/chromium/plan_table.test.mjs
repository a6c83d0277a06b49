// SPDX-License-Identifier: MIT
// "Plan a table" below the window: a chosen CSV file comes back as the planned file, byte for
// byte what bindora-batch writes; a malformed one gets its message and no file. And nothing the
// page does, planning included, goes to the network.
import assert from 'node:assert/strict';
import { setTimeout as delay } from 'node:timers/promises';

import { refusalMessage, runNativePlanner } from '../lib/native_planner.mjs';
import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver, strayRequests } from '../lib/page_driver.mjs';
import { clickBelow, savePlanned, settled } from '../lib/lab_table_page.mjs';
import { workedRow } from '../lib/worked_rows.mjs';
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

test('a planned file chosen again comes back the same, byte for byte', async () => {
    // Rows planned, unplanned and empty, with CRLF line ends: the second planning replaces the
    // result columns the first one wrote instead of reading them as the lab's own.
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
    const second = await driver.downloadBytes(again);
    assert.ok(second.equals(first), `planned again:\n${second}\nfirst:\n${first}`);
    assert.ok(first.equals(runNativePlanner(scratchFile('run-again.csv', table)).stdout));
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
        assert.match(message, new RegExp(`\\bline ${line}\\b`));
        const native = runNativePlanner(file);
        assert.equal(native.status, 2);
        assert.ok(message.includes(refusalMessage(native.stderr)), `${message} / ${native.stderr}`);
        // The chosen file is the planner's first action: once it counts as handled, a file to
        // save would have been offered.
        await driver.waitFor(handledAtLeast, 1);
        assert.deepEqual(await driver.downloads(), []);
        assert.equal(await driver.evaluate(() => document.getElementById('planSaveLine').hidden), true);
        // The window is untouched by it.
        assert.deepEqual((await driver.state()).message, '');
    });
}

test('no request leaves the page: opening, calculating, a fault, About and planning', async () => {
    await driver.calculate(workedRow('concentration_too_high').inputs);
    await driver.enter('Text967', '1e400');
    await driver.click('Command1');
    await driver.click('faultClose');
    await driver.click('Label5');
    await driver.click('Picture5');
    await chooseFile(scratchFile('small.csv', 'slope,response,concentration\n0.5,30,100\n'));
    await savePlanned(driver);
    assert.deepEqual(await strayRequests(driver), []);
    // The log does see a request the page makes: one to a name that cannot resolve.
    const probe = 'http://bindora-probe.invalid/';
    await driver.evaluate((probe) => fetch(probe, { mode: 'no-cors' }).catch(() => null), probe);
    let seen = [];
    for (const started = Date.now(); !seen.length && Date.now() - started < 5000; await delay(50)) {
        seen = await strayRequests(driver);
    }
    assert.deepEqual(seen, [probe]);
});
