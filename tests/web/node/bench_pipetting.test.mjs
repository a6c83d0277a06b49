// SPDX-License-Identifier: MIT
// Level: node. The pipetting table, its totals, warnings and refusals, and the plan's lines of who
// and what it is for are the module's plan of the settings the page reads: no browser changes
// them.
// The plan at the bench as the module makes it from the fields below the series: the pipetting
// table of the serial dilution (or why there is none), its lines as copied and printed, who and
// what the plan is for, the association it assumes and the time in ISO 8601.
import assert from 'node:assert/strict';
import { before, beforeEach, test } from 'node:test';

import { pageTime, startModuleWindow } from '../lib/module_window.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let core;
let window;
before(async () => {
    ({ core, window } = await startModuleWindow());
});
// Max conc 187 nM, the series 187, 93.5, 46.8, 23.4, 11.7, 5.84 with the factor 2.
const slowAllInBand = workedRow('slow_all_in_band');
beforeEach(() => {
    window.reset();
    window.calculate(slowAllInBand.inputs);
});

// "2026-12-13 11:30 +01:00"
const isoTime = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}$/;
const association = '180 s, as the suggestions assume';

// The worked example's fields: a 10 µM stock, 130 µL per concentration, 1 replicate, 30 µL
// dead volume, a blank and no repeated concentration; the others as the page opens them.
const workedExample = () => ({ stock: '10', stockUnit: 'µM', volume: '130', deadVolume: '30' });
// The settings as the page reads them: no pipetting part while the stock field is empty.
const settingsOf = (pipetting, record) => ({
    factor: '2',
    pipetting: pipetting.stock.trim() === '' ? null : pipetting,
    record,
    time: pageTime(),
});
// The pipetting part as the page draws it: null while hidden, the table and total null while a
// refusal stands instead.
function pipettingOf(pipetting) {
    const made = core.plan(settingsOf(pipetting)).pipetting;
    if (!made) return null;
    const refused = made.refusal !== '';
    return {
        rows: refused
            ? null
            : made.tubes.map((tube) => [tube.name, tube.concentration, tube.take, tube.from, tube.buffer, tube.final]),
        total: refused ? null : made.totals.line,
        warnings: made.warnings,
        refusal: refused ? made.refusal : null,
    };
}
const copiedOf = (pipetting, record) => core.planText(settingsOf(pipetting, record)).trimEnd().split('\n');

const workedLines = [
    'tube 1: 187 nM, 5.9 µL of stock + 309.1 µL buffer = 315.0 µL',
    'tube 2: 93.5 nM, 155.0 µL of tube 1 + 155.0 µL buffer = 310.0 µL',
    'tube 3: 46.8 nM, 150.0 µL of tube 2 + 150.0 µL buffer = 300.0 µL',
    'tube 4: 23.4 nM, 140.0 µL of tube 3 + 140.0 µL buffer = 280.0 µL',
    'tube 5: 11.7 nM, 120.0 µL of tube 4 + 120.0 µL buffer = 240.0 µL',
    'tube 6: 5.84 nM, 80.0 µL of tube 5 + 80.0 µL buffer = 160.0 µL',
    'blank: 160.0 µL buffer = 160.0 µL',
    'total: 5.9 µL of stock (10 µM), 1114.1 µL buffer',
];

test('the worked example: the pipetting table, its copied and printed lines', () => {
    assert.deepEqual(pipettingOf(workedExample()), {
        rows: [
            ['tube 1', '187', '5.9', 'stock', '309.1', '315.0'],
            ['tube 2', '93.5', '155.0', 'tube 1', '155.0', '310.0'],
            ['tube 3', '46.8', '150.0', 'tube 2', '150.0', '300.0'],
            ['tube 4', '23.4', '140.0', 'tube 3', '140.0', '280.0'],
            ['tube 5', '11.7', '120.0', 'tube 4', '120.0', '240.0'],
            ['tube 6', '5.84', '80.0', 'tube 5', '80.0', '160.0'],
            ['blank', '', '', '', '160.0', '160.0'],
        ],
        total: 'total: 5.9 µL of stock (10 µM), 1114.1 µL buffer',
        warnings: [],
        refusal: null,
    });

    const copied = copiedOf(workedExample());
    const caption = copied.indexOf('pipetting, highest first (µL):');
    assert.ok(caption > 0, `copied: ${copied.join('\n')}`);
    assert.deepEqual(
        copied.slice(caption + 1, caption + 1 + workedLines.length),
        workedLines.map((line) => `  ${line}`),
    );
    assert.ok(copied.includes('serial dilution, factor 2 (nM): 187, 93.5, 46.8, 23.4, 11.7, 5.84'));

    const sheet = core.plan(settingsOf(workedExample())).pipetting;
    assert.deepEqual(sheet.lines, workedLines);
    assert.equal(sheet.refusal, '');
});

// Each change of a field makes the table again from the worked example's.
const changes = [
    {
        label: 'without a blank',
        change: { blank: false },
        rows: { blank: undefined, 'tube 6': ['tube 6', '5.84', '80.0', 'tube 5', '80.0', '160.0'] },
        total: 'total: 5.9 µL of stock (10 µM), 954.1 µL buffer',
    },
    {
        label: 'the lowest concentration repeated as a check',
        change: { repeat: '6' },
        rows: {
            'tube 1': ['tube 1', '187', '6.0', 'stock', '313.1', '319.1'],
            'tube 6': ['tube 6', '5.84', '145.0', 'tube 5', '145.0', '290.0'],
        },
        // The buffers as shown (313.1 + 159.1 + 158.1 + 156.3 + ...) add up to 1244.1 µL; exactly, 1244.03.
        total: 'total: 6.0 µL of stock (10 µM), 1244.1 µL buffer',
    },
    {
        // Two more injections of tube 6, not two more sets of replicates; 166.25 µL shows 166.3.
        label: 'the lowest concentration injected twice more as a check',
        change: { repeat: '6', repeatInjections: '2' },
        rows: {
            'tube 1': ['tube 1', '187', '6.0', 'stock', '317.1', '323.1'],
            // The tube holds what is pipetted into it: 166.3 + 166.3 µL.
            'tube 3': ['tube 3', '46.8', '166.3', 'tube 2', '166.3', '332.6'],
            'tube 6': ['tube 6', '5.84', '210.0', 'tube 5', '210.0', '420.0'],
        },
        total: 'total: 6.0 µL of stock (10 µM), 1374.0 µL buffer',
    },
    {
        label: 'two replicates and no dead volume',
        change: { replicates: '2', deadVolume: '0' },
        rows: {
            'tube 1': ['tube 1', '187', '9.6', 'stock', '502.3', '511.9'],
            'tube 6': ['tube 6', '5.84', '130.0', 'tube 5', '130.0', '260.0'],
            blank: ['blank', '', '', '', '260.0', '260.0'],
        },
        total: 'total: 9.6 µL of stock (10 µM), 1810.5 µL buffer',
    },
    {
        label: 'a stock in mM',
        change: { stockUnit: 'mM', stock: '1' },
        // 0.0589 µL of stock shows as 0.1; the row adds up as shown.
        rows: { 'tube 1': ['tube 1', '187', '0.1', 'stock', '314.9', '315.0'] },
        total: 'total: 0.1 µL of stock (1 mM), 1119.9 µL buffer',
        warnings: [
            'tube 1 takes 0.1 µL from stock: less than 1 µL cannot be pipetted accurately; an intermediate dilution of the stock helps',
        ],
    },
    {
        label: 'a tube capacity the tubes exceed',
        change: { capacity: '300' },
        rows: { 'tube 3': ['tube 3', '46.8', '150.0', 'tube 2', '150.0', '300.0'] },
        total: 'total: 5.9 µL of stock (10 µM), 1114.1 µL buffer',
        warnings: [
            'tube 1 (315.0 µL) and tube 2 (310.0 µL) hold more than the tube capacity of 300 µL: use larger tubes or split the volume',
        ],
    },
];

for (const c of changes) {
    test(`the table follows its fields: ${c.label}`, () => {
        const shown = pipettingOf({ ...workedExample(), ...c.change });
        const byTube = Object.fromEntries(shown.rows.map((row) => [row[0], row]));
        for (const [tube, row] of Object.entries(c.rows)) assert.deepEqual(byTube[tube], row, tube);
        assert.equal(shown.total, c.total);
        assert.deepEqual(shown.warnings, c.warnings ?? []);
    });
}

// What the stock field asks for: no table while it is empty, the refusal as text otherwise.
const refusals = [
    {
        label: 'an empty stock asks for no table',
        stock: '',
        refusal: null,
    },
    {
        label: 'a stock below the highest concentration',
        stock: '100',
        unit: 'nM',
        refusal: 'No pipetting table: The stock concentration (100 nM) is below the highest concentration (187 nM).',
    },
    {
        // 0.0058905 µL of a 10 mM stock would show as 0.0 µL.
        label: 'a stock so concentrated that no volume of it shows',
        stock: '10',
        unit: 'mM',
        refusal:
            'No pipetting table: tube 1 would take 0.0059 µL from stock, which shows as 0.0 µL and cannot be pipetted: a more dilute stock (an intermediate dilution of it) or a larger volume per concentration makes it measurable.',
    },
    {
        label: 'markup typed as the stock',
        stock: '<b>x</b>',
        refusal: 'No pipetting table: The stock concentration ("<b>x</b>") is not a positive number.',
    },
];

for (const r of refusals) {
    test(`the stock field: ${r.label}`, () => {
        const fields = { ...workedExample(), stock: r.stock, ...(r.unit ? { stockUnit: r.unit } : {}) };
        const shown = pipettingOf(fields);
        const copied = copiedOf(fields);
        const sheet = core.plan(settingsOf(fields)).pipetting;
        if (r.refusal === null) {
            assert.equal(shown, null, 'no pipetting part');
            assert.ok(!copied.some((line) => line.startsWith('No pipetting table')), 'no refusal copied');
            assert.ok(!copied.includes('pipetting, highest first (µL):'), 'no table copied');
            assert.equal(sheet, null, 'none on the sheet');
            return;
        }
        assert.deepEqual(shown, { rows: null, total: null, warnings: [], refusal: r.refusal });
        assert.ok(copied.includes(r.refusal), `copied: ${copied.join('\n')}`);
        assert.ok(!copied.includes('pipetting, highest first (µL):'));
        assert.equal(sheet.refusal, r.refusal);
    });
}

// Who and what: each field with markup typed into it, and the line it makes.
const record = [
    ['analyte', 'analyte'],
    ['ligand', 'ligand'],
    ['run', 'run or sample'],
    ['operator', 'operator'],
    ['note', 'note'],
];
const typed = (name) => `<b>x</b> ${name} & <i>`;

test('who and what, as typed, on the copy and the sheet, dated in ISO 8601', () => {
    const fields = Object.fromEntries(record.map(([key, name]) => [key, typed(name)]));
    const expectedLines = [...record.map(([, name]) => `${name}: ${typed(name)}`), `association: ${association}`];

    const copied = copiedOf({ stock: '' }, fields);
    assert.equal(copied[0], 'Bindora dilution plan');
    const date = copied[1].replace(/^date: /, '');
    assert.match(date, isoTime);
    // The moment it names is the time the page gave it, to the minute.
    const [day, clock, offset] = date.split(' ');
    const named = Date.parse(`${day}T${clock}:00${offset}`);
    assert.ok(Math.abs(Date.now() - named) < 3 * 60000, `${date} is about now`);
    assert.deepEqual(copied.slice(2, 2 + expectedLines.length), expectedLines);

    const sheet = core.plan(settingsOf({ stock: '' }, fields));
    assert.match(sheet.when, isoTime);
    assert.deepEqual(
        sheet.recordLines.slice(0, expectedLines.length).map((line) => [line.name, line.value, line.check]),
        [...record.map(([, name]) => [name, typed(name), '']), ['association', association, '']],
    );
});

// A refused field is named with its fault, in the words the table says it with.
test('a refused field: its fault, the same in the table', () => {
    const cases = [
        ['capacity', '1.5 mL', 'The tube capacity ("1.5 mL") goes on after its number: type the number alone.'],
        [
            'volume',
            '130 µL',
            'The volume per concentration ("130 µL") goes on after its number: type the number alone.',
        ],
        ['replicates', '2x', 'The replicates ("2x") goes on after its number: type the number alone.'],
        ['deadVolume', '2.5.1', 'The dead volume ("2.5.1") goes on after its number: type the number alone.'],
    ];
    for (const [key, text, fault] of cases) {
        const made = core.plan(settingsOf({ ...workedExample(), [key]: text })).pipetting;
        assert.deepEqual(
            [made.refusal, made.field, made.fault],
            [`No pipetting table: ${fault}`, `pipetting.${key}`, fault],
            key,
        );
        const putRight = core.plan(settingsOf(workedExample())).pipetting;
        assert.deepEqual([putRight.refusal, putRight.field, putRight.fault], ['', '', ''], `${key} put right`);
    }
    // The factor's own note and the table say one message for one fault.
    const made = core.plan({ ...settingsOf(workedExample()), factor: '2x' });
    const factorFault = 'Not a factor: "2x" goes on after its number: type the number alone.';
    assert.equal(made.factorNote, factorFault);
    assert.equal(made.pipetting.refusal, `No pipetting table: ${factorFault}`);
});
