// SPDX-License-Identifier: MIT
// Level: Chromium. The page draws the module's day as a list, wires its buttons and saves its
// export untouched, the same script in every engine. The kept rows and the export's contents are
// checked in node (day_list), the focus a row brought back gives in every engine
// (window_dialogs), and keeping and exporting the day in each engine by the user flows.
// The day's calculations under the plan: each click that computed is listed once, with who and
// what it was for as typed (only ever text); one brought back puts its inputs and class into the
// window; the export is the planner's own table, which bindora-batch plans again to the same
// bytes; clearing empties the list.
// Functions handed to the page reach its script's own names.
/* global bindoraPage */
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { runNativePlanner } from '../lib/native_planner.mjs';
import { inputBoxes, PageDriver } from '../lib/page_driver.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-day-');
useBrowser({
    // Tall enough for the list under the plan to be clicked.
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser, { height: 1600 });
    },
    afterEach: () => driver.close(),
});

// "2026-12-13 11:30 +01:00"
const isoTime = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}$/;

// Three calculations, the first for who and what a careless writer would break: markup, a comma
// and quotes, typed before its click.
const calculations = [
    {
        row: workedRow('slow_all_in_band'),
        record: {
            planAnalyte: '<b>IL-6</b>',
            planLigand: 'anti-IL-6, clone "4"',
            planRun: 'R-017',
            planOperator: 'Ada & Bo',
            planNote: 'said "retest", <i>twice</i>',
        },
        summaryHas: ['<b>IL-6</b>, anti-IL-6, clone "4", R-017', 'slow'],
    },
    {
        row: workedRow('concentration_too_high'),
        record: { planAnalyte: 'TNF', planLigand: '', planRun: '', planOperator: '', planNote: '' },
        summaryHas: ['TNF'],
    },
    {
        row: workedRow('no_capture_data'),
        record: { planAnalyte: '', planLigand: '', planRun: 'R-019', planOperator: '', planNote: '' },
        summaryHas: ['R-019'],
    },
];

// The page has finished with this many calculations (their announcement said) and this many
// actions on the day's list.
const calculationsHandled = (count) =>
    driver.waitFor((count) => Number(document.getElementById('announcement').dataset.handled) >= count, count);
const dayActionsHandled = (count) =>
    driver.waitFor((count) => Number(document.getElementById('day').dataset.handled) >= count, count);

// The list as drawn: each row's line and its advice, and how much markup the list holds.
const dayShown = () =>
    driver.evaluate(() => ({
        rows: [...document.querySelectorAll('#dayList li')].map((item) => ({
            summary: item.querySelector('.daySummary').textContent,
            advice: item.querySelector('.dayAdvice')?.textContent ?? '',
            button: item.querySelector('button').textContent,
        })),
        markup: document.querySelectorAll('#dayList b, #dayList i').length,
        empty: !document.getElementById('dayEmpty').hidden,
        exportable: !document.getElementById('dayExport').disabled,
        clearable: !document.getElementById('dayClear').disabled,
    }));

// Each calculation typed and clicked, its who and what typed first.
async function calculateAll() {
    for (const [i, c] of calculations.entries()) {
        for (const [id, text] of Object.entries(c.record)) await driver.enter(id, text);
        await driver.calculate(c.row.inputs);
        await calculationsHandled(i + 1);
    }
}

// The window's input texts of a calculation, in box order.
const typedOf = (inputs) => [
    inputs.slope,
    inputs.response,
    inputs.concentration,
    inputs.maxSignal,
    inputs.testedCapture,
];

test('each calculation is listed once, newest last, with who and what as text', async () => {
    assert.deepEqual(await dayShown(), { rows: [], markup: 0, empty: true, exportable: false, clearable: false });
    await calculateAll();
    // The plan asked for again with a new factor is the same click: no new row.
    await driver.enter('planFactor', '3');
    const shown = await dayShown();
    assert.equal(shown.rows.length, calculations.length);
    assert.equal(shown.markup, 0);
    assert.deepEqual([shown.empty, shown.exportable, shown.clearable], [false, true, true]);
    const day = await driver.evaluate(() => bindoraPage.coreStarted.then((core) => core.day()));
    for (const [i, c] of calculations.entries()) {
        const row = shown.rows[i];
        assert.match(row.summary.slice(0, row.summary.indexOf(' · ')), isoTime, `row ${i}`);
        for (const part of c.summaryHas) assert.ok(row.summary.includes(part), `row ${i}: ${row.summary}`);
        assert.equal(row.summary, day[i].summary);
        assert.equal(row.advice, c.row.advice);
        assert.equal(row.button, 'Bring back');
    }
});

test('a row brought back puts its inputs and class into the window for Calculate', async () => {
    await calculateAll();
    const first = calculations[0].row;
    // The first row's button, clicked where it is drawn.
    const button = await driver.evaluate(() => {
        const element = document.querySelector('#dayList li button');
        element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        const r = element.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await driver.clickAt(button.x, button.y);
    await dayActionsHandled(1);
    const state = await driver.state();
    assert.deepEqual(
        inputBoxes.map((id) => state.texts[id]),
        typedOf(first.inputs),
    );
    assert.equal(state.selectedClass, first.inputs.option);
    assert.equal(await driver.focusName(), 'Command1');
    assert.equal((await dayShown()).rows.length, calculations.length, 'brought back, not yet calculated');
    // Calculated again, it is kept again with the same results.
    await driver.click('Command1');
    await calculationsHandled(calculations.length + 1);
    const rows = (await dayShown()).rows;
    assert.equal(rows.length, calculations.length + 1);
    const results = (summary) => summary.slice(summary.indexOf(' · slow · '));
    assert.equal(results(rows.at(-1).summary), results(rows[0].summary));
    assert.equal(state.texts.Text956, calculations.at(-1).row.maxConc, 'the results stay until Calculate');
});

test("the export is the planner's table, planned again to the same bytes; clearing empties the list", async () => {
    await calculateAll();
    await driver.click('dayExport');
    await dayActionsHandled(1);
    const downloads = await driver.downloads();
    assert.equal(downloads.length, 1);
    assert.equal(downloads[0].name, 'bindora-day.csv');
    const bytes = await driver.downloadBytes(downloads[0]);
    assert.ok(bytes.subarray(0, 3).equals(Buffer.from([0xef, 0xbb, 0xbf])), 'a byte-order mark first');
    const native = runNativePlanner(scratchFile('bindora-day.csv', bytes));
    assert.equal(native.status, 0, native.stderr);
    assert.ok(native.stdout.equals(bytes), 'bindora-batch gives the table back byte for byte');

    await driver.click('dayClear');
    await dayActionsHandled(2);
    assert.deepEqual(await dayShown(), { rows: [], markup: 0, empty: true, exportable: false, clearable: false });
    assert.deepEqual(await driver.evaluate(() => bindoraPage.coreStarted.then((core) => core.day())), []);
    // A new calculation starts the list again.
    await driver.calculate(calculations[1].row.inputs);
    await calculationsHandled(calculations.length + 1);
    assert.equal((await dayShown()).rows.length, 1);
});
