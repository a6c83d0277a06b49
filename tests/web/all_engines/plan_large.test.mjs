// SPDX-License-Identifier: MIT
// Level: every engine. It exercises the engine's worker (planning off the main thread with
// progress while the window answers, ended by Cancel, failing), its memory for a million rows
// and their saved file, a file's size read without its bytes, and a drop of several files.
// "Plan a table" on tables that take a while: planned off the main thread with a progress bar
// while the window still answers, cancelled, too large for the page, a planner that fails and
// what works after it, and several files dropped at once.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';

import { runNativePlanner } from '../lib/native_planner.mjs';
import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { clickBelow, savePlanned } from '../lib/lab_table_page.mjs';
import { largeTable } from '../lib/seeded_rows.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let driver;
let scratch;
let millionRows;
before(async () => {
    scratch = mkdtempSync(path.join(os.tmpdir(), 'bindora-plan-large-'));
    millionRows = scratchFile('panel.csv', largeTable(1000000));
});
after(async () => {
    rmSync(scratch, { recursive: true, force: true });
});
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

function scratchFile(name, data) {
    const file = path.join(scratch, name);
    writeFileSync(file, data);
    return file;
}

// The planner's state as the user sees it.
const plannerState = () => ({
    busy: document.getElementById('planner').hasAttribute('aria-busy'),
    progressShown: !document.getElementById('planProgressLine').hidden,
    progress: document.getElementById('planProgress').value,
    message: document.getElementById('planMessage').textContent,
    link: document.getElementById('planSaveLine').hidden ? null : document.getElementById('planDownload').textContent,
});
const finished = () =>
    !document.getElementById('planner').hasAttribute('aria-busy') &&
    document.getElementById('planMessage').textContent !== '' &&
    document.getElementById('planMessage').textContent;

test("a million rows are planned in the background: progress shows, the window answers, the file is bindora-batch's", async () => {
    await driver.chooseFile('#planFile', millionRows);
    const planning = await driver.waitFor(() => {
        const line = document.getElementById('planProgressLine');
        return !line.hidden && document.getElementById('planner').hasAttribute('aria-busy');
    });
    assert.ok(planning, 'the progress bar did not show');
    // A table dropped meanwhile is refused, and the refusal stays said once the first is planned.
    const refused = 'late.csv was not planned: it came while panel.csv was being planned; drop or choose it again.';
    await driver.evaluate(() => {
        const files = new DataTransfer();
        files.items.add(new File(['slope,response,concentration\n0.5,30,100\n'], 'late.csv'));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
    });
    // At once "panel.csv is still being planned: ...", then with each word of the planning.
    const saidMeanwhile = await driver.evaluate(() => document.getElementById('planMessage').textContent);
    assert.ok(saidMeanwhile.endsWith(' ' + refused), saidMeanwhile);
    // While the table is planned the window takes typing and calculates.
    const row = workedRow('concentration_too_high');
    await driver.calculate(row.inputs);
    const during = await driver.evaluate(plannerState);
    const texts = await driver.texts();
    assert.equal(texts.Text956, row.maxConc);
    assert.equal(texts.Text965, row.captureLevel);

    const message = await driver.waitFor(finished, undefined, { timeout: 120000 });
    assert.match(message, /^Planned panel\.csv \(\d+ MiB\)/);
    assert.ok(message.endsWith(' ' + refused), message);
    const after = await driver.evaluate(plannerState);
    assert.equal(after.progressShown, false);
    assert.equal(after.link, 'Save panel-planned.csv');
    // The page shows the first rows and says how many there are; the file holds them all (the
    // planner's count of them: node/table_large.test.mjs).
    const shown = await driver.evaluate(() => ({
        rows: document.querySelectorAll('#planResultTable tbody tr').length,
        note: document.getElementById('planResultsNote').textContent,
        copied:
            (document.getElementById('planResultsCopy').click(),
            document.getElementById('planResultsCopied').textContent),
    }));
    // The planner's count of the rows comes first: all of them, not only those shown.
    assert.match(
        shown.note,
        /^\d+ rows planned(, \d+ not planned: .*)?\. The first 200 of 1000000 rows are shown; the saved file holds them all\.$/,
    );
    assert.deepEqual(
        { rows: shown.rows, copied: shown.copied },
        { rows: 200, copied: 'The result is too large to copy; open the saved file instead.' },
    );
    // Either the plan was still running when the calculation ended or it had just finished;
    // what matters is that the calculation did not wait for it.
    assert.ok(during.busy || during.message.startsWith('Planned'), JSON.stringify(during));

    // Byte for byte, compared where it lies (the whole file would be slow to carry out of the
    // page in some engines): its size, and its first and last lines.
    const native = runNativePlanner(millionRows);
    assert.equal(native.status, 0);
    const download = await savePlanned(driver);
    const planned = await driver.evaluate(async (href) => {
        const blob = await (await fetch(href)).blob();
        const head = await blob.slice(0, 4096).text();
        const tail = await blob.slice(blob.size - 4096).text();
        return { size: blob.size, head, tail };
    }, download.href);
    assert.equal(planned.size, native.stdout.length);
    assert.equal(planned.head, native.stdout.subarray(0, 4096).toString('latin1'));
    assert.equal(planned.tail, native.stdout.subarray(native.stdout.length - 4096).toString('latin1'));
});

test('Cancel stops a table being planned; nothing is saved and the next table plans as usual', async () => {
    await driver.chooseFile('#planFile', millionRows);
    await driver.waitFor(() => !document.getElementById('planProgressLine').hidden);
    await clickBelow(driver, 'planCancel');
    assert.deepEqual(await driver.evaluate(plannerState), {
        busy: false,
        progressShown: false,
        progress: await driver.evaluate(() => document.getElementById('planProgress').value),
        message: 'Planning panel.csv was cancelled. Nothing was saved.',
        link: null,
    });
    // The table and Cancel: the planner counts the table as handled when Cancel abandons it, after
    // anything it would still do; a download would have been offered by then.
    await driver.waitFor(() => Number(document.getElementById('planner').dataset.handled) >= 2);
    assert.deepEqual(await driver.downloads(), []);
    // Cancel went with its line: the next table starts at the file chooser.
    assert.equal(await driver.focusName(), 'planFile');

    const small = scratchFile('small.csv', 'slope,response,concentration\n0.5,30,100\n');
    await driver.chooseFile('#planFile', small);
    assert.match(await driver.waitFor(finished), /^Planned small\.csv/);
    const download = await savePlanned(driver);
    assert.ok((await driver.downloadBytes(download)).equals(runNativePlanner(small).stdout));
    // And the cancelled table never came back with a file of its own meanwhile.
    assert.equal((await driver.downloads()).length, 1);
});

test('a table larger than the page can hold is refused at once, naming the limit', async () => {
    // Sparse: the page reads its size, never its bytes.
    const huge = scratchFile('huge.csv', '');
    truncateSync(huge, 600 * 1048576);
    await driver.chooseFile('#planFile', huge);
    assert.equal(
        await driver.waitFor(finished),
        'huge.csv is 600 MiB; the page plans tables of up to 512 MiB. Nothing was planned. ' +
            'bindora-batch plans tables of any size.',
    );
    assert.deepEqual(await driver.downloads(), []);
});

test('a planner that fails is a message; a later table and a calculation still come out right', async () => {
    // The next worker the page starts dies while it plans, as one that runs out of memory would.
    await driver.evaluate(() => {
        const RealWorker = window.Worker;
        window.Worker = function FailingWorker() {
            window.Worker = RealWorker;
            const failing = 'self.onmessage = () => { throw new Error("out of memory"); };';
            return new RealWorker(URL.createObjectURL(new Blob([failing], { type: 'text/javascript' })));
        };
    });
    const small = scratchFile('small.csv', 'class,slope,response,concentration\nslow,0.5,30,100\nwink,5,10,100\n');
    await driver.chooseFile('#planFile', small);
    const failure = await driver.waitFor(finished);
    assert.match(
        failure,
        /^small\.csv could not be planned: the planner stopped \(.*out of memory.*\)\. Nothing was saved/,
    );
    assert.deepEqual(await driver.downloads(), []);

    await driver.chooseFile('#planFile', small);
    assert.match(await driver.waitFor(finished), /^Planned small\.csv/);
    const download = await savePlanned(driver);
    assert.ok((await driver.downloadBytes(download)).equals(runNativePlanner(small).stdout));

    const row = workedRow('both_too_low');
    await driver.calculate(row.inputs);
    const texts = await driver.texts();
    assert.equal(texts.Text956, row.maxConc);
    assert.equal(texts.Text965, row.captureLevel);
    assert.equal(await driver.message(), row.advice);
});

test('of several files dropped together the first is planned and the message names the others', async () => {
    await driver.evaluate(() => {
        const files = new DataTransfer();
        for (const name of ['first.csv', 'second.csv', 'third.csv']) {
            files.items.add(new File(['slope,response,concentration\n0.5,30,100\n'], name, { type: 'text/csv' }));
        }
        document
            .getElementById('planner')
            .dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
    });
    const message = await driver.waitFor(finished);
    assert.match(
        message,
        /^Planned first\.csv .* 3 files were dropped; the page plans one table at a time, so second\.csv, third\.csv were not planned\.$/,
    );
    await savePlanned(driver);
    assert.deepEqual(
        (await driver.downloads()).map((d) => d.name),
        ['first-planned.csv'],
    );
});
