// SPDX-License-Identifier: MIT
// Level: node. The day's kept calculations, the row brought back and the day's export are the
// module's: no browser changes them.
// The day's calculations as the module keeps them: each click that computed, once, when the page
// first asks it to keep it (never by asking for its plan), with who and what it was for as typed; a row brought back gives its
// inputs and class; the export is the planner's own table, which bindora-batch plans again to
// the same bytes; clearing empties the list.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, beforeEach, test } from 'node:test';

import { pageTime, startModuleWindow } from '../lib/module_window.mjs';
import { runNativePlanner } from '../lib/native_planner.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let core;
let window;
let scratch;
before(async () => {
    ({ core, window } = await startModuleWindow());
    scratch = mkdtempSync(path.join(os.tmpdir(), 'bindora-day-list-'));
});
after(() => rmSync(scratch, { recursive: true, force: true }));
beforeEach(() => {
    window.reset();
    core.clearDay();
});

// "2026-12-13 11:30 +01:00"
const isoTime = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}$/;

// Three calculations, the first for who and what a careless writer would break: markup, a comma
// and quotes.
const calculations = [
    {
        row: workedRow('slow_all_in_band'),
        record: {
            analyte: '<b>IL-6</b>',
            ligand: 'anti-IL-6, clone "4"',
            run: 'R-017',
            operator: 'Ada & Bo',
            note: 'said "retest", <i>twice</i>',
        },
        summaryHas: ['<b>IL-6</b>, anti-IL-6, clone "4", R-017', 'slow'],
    },
    {
        row: workedRow('concentration_too_high'),
        record: { analyte: 'TNF', ligand: '', run: '', operator: '', note: '' },
        summaryHas: ['TNF'],
    },
    {
        row: workedRow('no_capture_data'),
        record: { analyte: '', ligand: '', run: 'R-019', operator: '', note: '' },
        summaryHas: ['R-019'],
    },
];

const classOf = { Option1: 'slow', Option2: 'mild', Option3: 'fast', Option4: 'wink' };

// Each calculation clicked, kept and its plan asked for as the page asks after every click, with
// who and what as typed.
function planAfterClick(record, factor = '2') {
    const settings = { factor, record, time: pageTime() };
    core.keepCalculation(settings);
    return core.plan(settings);
}
function calculateAll() {
    for (const c of calculations) {
        window.calculate(c.row.inputs);
        planAfterClick(c.record);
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

test('each calculation is kept once, newest last, with who and what as typed', () => {
    assert.deepEqual(core.day(), []);
    calculateAll();
    // The plan asked for again with a new factor is the same click: no new row.
    planAfterClick(calculations.at(-1).record, '3');
    const day = core.day();
    assert.equal(day.length, calculations.length);
    for (const [i, c] of calculations.entries()) {
        const summary = day[i].summary;
        assert.match(summary.slice(0, summary.indexOf(' · ')), isoTime, `row ${i}`);
        for (const part of c.summaryHas) assert.ok(summary.includes(part), `row ${i}: ${summary}`);
        assert.equal(day[i].advice, c.row.advice);
        // The module's row: what was typed, the class and the window's results.
        assert.deepEqual(
            day[i].inputs.map((input) => input.text),
            typedOf(c.row.inputs),
        );
        assert.equal(day[i].class, classOf[c.row.inputs.option]);
        assert.deepEqual(
            day[i].results.map((result) => result.value),
            [c.row.maxConc, c.row.captureLevel],
        );
        assert.deepEqual(day[i].record, c.record);
    }
});

test('asking for a plan keeps nothing; keeping keeps each click once, with its settings', () => {
    const c = calculations[0];
    window.calculate(c.row.inputs);
    for (let i = 0; i < 3; ++i) core.plan({ factor: '2', record: c.record, time: pageTime() });
    assert.deepEqual(core.day(), [], 'the plan is only reported');
    assert.equal(core.keepCalculation({ factor: '2', record: c.record, time: pageTime() }), true);
    assert.equal(core.keepCalculation({ factor: '3', record: calculations[1].record }), false, 'the same click');
    const day = core.day();
    assert.equal(day.length, 1);
    assert.deepEqual(day[0].record, c.record, 'the settings of the first keeping');
});

test('a row brought back gives its inputs and class, and calculated again it is kept again', () => {
    calculateAll();
    const first = calculations[0].row;
    const row = core.dayRow(0);
    assert.deepEqual(
        row.inputs.map((input) => input.text),
        typedOf(first.inputs),
    );
    assert.equal(row.option, first.inputs.option);
    assert.equal(core.dayRow(calculations.length), null, 'no row past the list');
    // Put into the window and calculated again, it is kept again with the same results.
    window.selectClass(row.option);
    for (const input of row.inputs) window.enter(input.box, input.text);
    window.click();
    planAfterClick(calculations[0].record);
    const day = core.day();
    assert.equal(day.length, calculations.length + 1);
    const results = (summary) => summary.slice(summary.indexOf(' · slow · '));
    assert.equal(results(day.at(-1).summary), results(day[0].summary));
});

test("the export is the planner's table, planned again to the same bytes; clearing empties the list", () => {
    calculateAll();
    const bytes = Buffer.from(core.dayExport());
    assert.ok(bytes.subarray(0, 3).equals(Buffer.from([0xef, 0xbb, 0xbf])), 'a byte-order mark first');
    const text = bytes.toString('utf8');
    assert.equal(text.trimEnd().split('\n').length, calculations.length + 1);
    assert.ok(text.includes('"anti-IL-6, clone ""4"""'), 'quoted as a CSV writer quotes');
    const file = path.join(scratch, 'bindora-day.csv');
    writeFileSync(file, bytes);
    const native = runNativePlanner(file);
    assert.equal(native.status, 0, native.stderr);
    assert.ok(native.stdout.equals(bytes), 'bindora-batch gives the table back byte for byte');

    core.clearDay();
    assert.deepEqual(core.day(), []);
    // A new calculation starts the list again.
    window.calculate(calculations[1].row.inputs);
    planAfterClick(calculations[1].record);
    assert.equal(core.day().length, 1);
});
