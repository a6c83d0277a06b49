// SPDX-License-Identifier: MIT
// "Plan a table" below the window: a chosen CSV file comes back as the planned file, byte for
// byte what bindora-batch writes; a malformed one gets its message and no file. And nothing the
// page does, planning included, goes to the network.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, beforeEach, test } from 'node:test';

import { refusalMessage, runNativePlanner } from './lib/native_planner.mjs';
import { launchBrowser, PageDriver, strayRequests } from './lib/page_driver.mjs';
import { workedRow } from './lib/worked_rows.mjs';
import { seededTable } from './lib/seeded_rows.mjs';

let browser;
let driver;
let scratch;
before(async () => {
    browser = await launchBrowser();
    scratch = mkdtempSync(path.join(os.tmpdir(), 'bindora-plan-'));
});
after(async () => {
    await browser.close();
    rmSync(scratch, { recursive: true, force: true });
});
beforeEach(async () => { driver = await PageDriver.open(browser); });
afterEach(() => driver.close());

// Clicks the file control at its place on the page and picks the file in the chooser.
async function chooseFile(file) {
    const chooser = driver.page.waitForEvent('filechooser', { timeout: 10000 });
    const box = await driver.page.evaluate(() => {
        const r = document.getElementById('planFile').getBoundingClientRect();
        return { x: r.left + Math.min(20, r.width / 2), y: r.top + r.height / 2 };
    });
    await driver.page.mouse.click(box.x, box.y);
    await (await chooser).setFiles(file);
}

function scratchFile(name, data) {
    const file = path.join(scratch, name);
    writeFileSync(file, data);
    return file;
}

test('a chosen table comes back planned, byte for byte as bindora-batch writes it', async () => {
    // A file is bytes: a cell that is no UTF-8 comes back as it went in.
    const file = scratchFile('panel.csv', Buffer.concat([
        Buffer.from(seededTable(8, 300)),
        Buffer.from('mild,1,50,50,,\xff\xfeq\xe9\n', 'latin1'),
    ]));
    const download = driver.page.waitForEvent('download', { timeout: 10000 });
    await chooseFile(file);
    const saved = await download;
    assert.equal(saved.suggestedFilename(), 'panel-planned.csv');
    const savedPath = path.join(scratch, 'saved.csv');
    await saved.saveAs(savedPath);
    const native = runNativePlanner(file);
    assert.equal(native.status, 0);
    assert.ok(readFileSync(savedPath).equals(native.stdout), 'the saved file differs from bindora-batch\'s output');
    assert.doesNotMatch(await driver.page.locator('#planMessage').innerText(), /line \d/);
});

for (const [label, text, line] of [
    ['a row with a cell too few', 'class,slope,response,concentration\nslow,0.5,30,100\nmild,1,50\n', 3],
    ['a quoted cell never closed', 'slope,response,concentration\n0.5,30,100\n1,50,"50\n2,20,10\n', 3],
]) {
    test(`a malformed table (${label}) gets a message naming the line and no file`, async () => {
        const file = scratchFile('broken.csv', text);
        let downloads = 0;
        driver.page.on('download', () => ++downloads);
        await chooseFile(file);
        await driver.page.waitForFunction(() => !document.getElementById('planner').hasAttribute('aria-busy') && document.getElementById('planMessage').innerText.trim() !== '');
        const message = await driver.page.locator('#planMessage').innerText();
        assert.match(message, new RegExp(`\\bline ${line}\\b`));
        const native = runNativePlanner(file);
        assert.equal(native.status, 2);
        assert.ok(message.includes(refusalMessage(native.stderr)), `${message} / ${native.stderr}`);
        // A download would have been started by now; give it a moment to show.
        await driver.page.waitForTimeout(300);
        assert.equal(downloads, 0);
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
    const download = driver.page.waitForEvent('download', { timeout: 10000 });
    await chooseFile(scratchFile('small.csv', 'slope,response,concentration\n0.5,30,100\n'));
    await download;
    assert.deepEqual(strayRequests(driver), []);
    assert.ok(driver.requests.length >= 1);
});
