// SPDX-License-Identifier: MIT
// Level: Chromium. The page reads each field below the series into the module's plan and draws,
// copies and prints what it makes, the same script in every engine; printing to paper is driven
// in Chromium. The table's numbers and words are checked in node (bench_pipetting), copying and
// the clock in every engine (screen_reader), and a whole plan printed in each engine by the user
// flows.
// The plan at the bench: the pipetting table of the serial dilution drawn from the module's plan
// as the fields below the series ask for it (or why there is none), who and what the plan is
// for, the association it assumes and the time in ISO 8601, on the screen, on the copy and on
// the printed sheet, where whatever the user typed stays text.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { copiedPlan } from '../lib/copied_plan.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { printed } from '../lib/printed_sheet.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let driver;
useBrowser({
    // Tall enough for the fields under the plan to be clicked.
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser, { height: 1400 });
    },
    afterEach: () => driver.close(),
});

// Max conc 187 nM, the series 187, 93.5, 46.8, 23.4, 11.7, 5.84 with the factor 2.
const slowAllInBand = workedRow('slow_all_in_band');

// "2026-12-13 11:30 +01:00"
const isoTime = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}$/;
const association = '180 s, as the suggestions assume';

// A choice of a select or a checkbox, as the user's click leaves it.
const choose = (id, value) =>
    driver.evaluate(
        ([id, value]) => {
            const field = document.getElementById(id);
            if (field.type === 'checkbox') field.checked = value;
            else field.value = value;
            field.dispatchEvent(new Event('change', { bubbles: true }));
        },
        [id, value],
    );

// The worked example's fields: a 10 µM stock, 130 µL per concentration, 1 replicate, 30 µL
// dead volume, a blank and no repeated concentration.
async function workedExample() {
    await driver.calculate(slowAllInBand.inputs);
    await choose('planStockUnit', 'µM');
    await driver.enter('planVolume', '130');
    await driver.enter('planDeadVolume', '30');
    await driver.enter('planStock', '10');
}

// The pipetting part as drawn: null while hidden.
const pipettingShown = () =>
    driver.evaluate(() => {
        const part = document.getElementById('planPipetting');
        if (part.hidden) return null;
        const shown = (id) => (document.getElementById(id).hidden ? null : document.getElementById(id).textContent);
        const table = document.getElementById('planPipettingTable');
        return {
            rows: table.hidden
                ? null
                : [...table.tBodies[0].rows].map((row) => [...row.cells].map((c) => c.textContent)),
            total: shown('planPipettingTotal'),
            warnings: [...document.querySelectorAll('#planPipettingWarnings li')].map((li) => li.textContent),
            refusal: shown('planPipettingRefusal'),
        };
    });

// The printed sheet as the plan script fills it for "Print plan".
async function sheetShown() {
    await driver.evaluate(() => {
        window.print = () => {};
    });
    await driver.click('planPrint');
    return driver.evaluate(() => ({
        when: document.getElementById('sheetWhen').textContent,
        time: document.getElementById('sheetTime').textContent,
        rows: [...document.querySelectorAll('#sheetTable tr')].map((row) => [...row.cells].map((c) => c.textContent)),
        pipetting: document.getElementById('sheetPipetting').hidden
            ? null
            : [...document.querySelectorAll('#sheetPipettingLines li')].map((li) => li.textContent),
        refusal: document.getElementById('sheetPipettingRefusal').textContent,
        markup: document.querySelectorAll('#plan b, #planSheet b').length,
    }));
}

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

test('the worked example: the pipetting table drawn, copied and on the sheet', async () => {
    assert.equal(await pipettingShown(), null, 'nothing before a calculation');
    await workedExample();
    assert.deepEqual(await pipettingShown(), {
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

    const copied = await copiedPlan(driver);
    const caption = copied.indexOf('pipetting, highest first (µL):');
    assert.ok(caption > 0, `copied: ${copied.join('\n')}`);
    assert.deepEqual(
        copied.slice(caption + 1, caption + 1 + workedLines.length),
        workedLines.map((line) => `  ${line}`),
    );
    assert.ok(copied.includes('serial dilution, factor 2 (nM): 187, 93.5, 46.8, 23.4, 11.7, 5.84'));

    const sheet = await sheetShown();
    assert.deepEqual(sheet.pipetting, workedLines);
    assert.equal(sheet.refusal, '');
});

// Each change of a field makes the table again from the worked example's.
const changes = [
    {
        label: 'without a blank',
        change: () => choose('planBlank', false),
        rows: { blank: undefined, 'tube 6': ['tube 6', '5.84', '80.0', 'tube 5', '80.0', '160.0'] },
        total: 'total: 5.9 µL of stock (10 µM), 954.1 µL buffer',
    },
    {
        label: 'the lowest concentration repeated as a check',
        change: () => choose('planRepeat', '6'),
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
        change: async () => {
            await choose('planRepeat', '6');
            await driver.enter('planRepeatInjections', '2');
        },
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
        change: async () => {
            await driver.enter('planReplicates', '2');
            await driver.enter('planDeadVolume', '0');
        },
        rows: {
            'tube 1': ['tube 1', '187', '9.6', 'stock', '502.3', '511.9'],
            'tube 6': ['tube 6', '5.84', '130.0', 'tube 5', '130.0', '260.0'],
            blank: ['blank', '', '', '', '260.0', '260.0'],
        },
        total: 'total: 9.6 µL of stock (10 µM), 1810.5 µL buffer',
    },
    {
        label: 'a stock in mM',
        change: async () => {
            await choose('planStockUnit', 'mM');
            await driver.enter('planStock', '1');
        },
        // 0.0589 µL of stock shows as 0.1; the row adds up as shown.
        rows: { 'tube 1': ['tube 1', '187', '0.1', 'stock', '314.9', '315.0'] },
        total: 'total: 0.1 µL of stock (1 mM), 1119.9 µL buffer',
        warnings: [
            'tube 1 takes 0.1 µL from stock: less than 1 µL cannot be pipetted accurately; an intermediate dilution of the stock helps',
        ],
    },
    {
        label: 'a tube capacity the tubes exceed',
        change: () => driver.enter('planCapacity', '300'),
        rows: { 'tube 3': ['tube 3', '46.8', '150.0', 'tube 2', '150.0', '300.0'] },
        total: 'total: 5.9 µL of stock (10 µM), 1114.1 µL buffer',
        warnings: [
            'tube 1 (315.0 µL) and tube 2 (310.0 µL) hold more than the tube capacity of 300 µL: use larger tubes or split the volume',
        ],
    },
];

for (const c of changes) {
    test(`the table follows its fields: ${c.label}`, async () => {
        await workedExample();
        await c.change();
        const shown = await pipettingShown();
        const byTube = Object.fromEntries(shown.rows.map((row) => [row[0], row]));
        for (const [tube, row] of Object.entries(c.rows)) assert.deepEqual(byTube[tube], row, tube);
        assert.equal(shown.total, c.total);
        assert.deepEqual(shown.warnings, c.warnings ?? []);
    });
}

// What the stock field asks for: no table while it is empty, the refusal as text otherwise (each
// refusal's words are the module's, checked in node: bench_pipetting).
const refusals = [
    {
        label: 'an empty stock asks for no table',
        stock: '',
        refusal: null,
    },
    {
        label: 'markup typed as the stock',
        stock: '<b>x</b>',
        refusal: 'No pipetting table: The stock concentration ("<b>x</b>") is not a positive number.',
    },
];

for (const r of refusals) {
    test(`the stock field: ${r.label}`, async () => {
        await workedExample();
        if (r.unit) await choose('planStockUnit', r.unit);
        await driver.enter('planStock', r.stock);
        const shown = await pipettingShown();
        const copied = await copiedPlan(driver);
        const sheet = await sheetShown();
        assert.equal(sheet.markup, 0, 'no markup made of the typed text');
        if (r.refusal === null) {
            assert.equal(shown, null, 'no pipetting part');
            assert.ok(!copied.some((line) => line.startsWith('No pipetting table')), 'no refusal copied');
            assert.ok(!copied.includes('pipetting, highest first (µL):'), 'no table copied');
            assert.equal(sheet.pipetting, null, 'none on the sheet');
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
    ['planAnalyte', 'analyte'],
    ['planLigand', 'ligand'],
    ['planRun', 'run or sample'],
    ['planOperator', 'operator'],
    ['planNote', 'note'],
];
const typed = (name) => `<b>x</b> ${name} & <i>`;

test('who and what, typed with markup, stay text on the screen, the copy and the sheet, dated in ISO 8601', async () => {
    const fields = await driver.evaluate(
        (ids) =>
            ids.map((id) => {
                const field = document.getElementById(id);
                return [id, field.labels.length > 0 && field.labels[0].textContent !== '', field.autocomplete];
            }),
        record.map(([id]) => id),
    );
    assert.deepEqual(
        fields,
        record.map(([id]) => [id, true, 'off']),
        'labelled and never completed by the browser',
    );
    await driver.calculate(slowAllInBand.inputs);
    for (const [id, name] of record) await driver.enter(id, typed(name));
    const expectedLines = [...record.map(([, name]) => `${name}: ${typed(name)}`), `association: ${association}`];

    const copied = await copiedPlan(driver);
    assert.equal(copied[0], 'Bindora dilution plan');
    const date = copied[1].replace(/^date: /, '');
    assert.match(date, isoTime);
    // The moment it names is the page's own clock, to the minute.
    const [day, clock, offset] = date.split(' ');
    const named = Date.parse(`${day}T${clock}:00${offset}`);
    const now = await driver.evaluate(() => Date.now());
    assert.ok(Math.abs(now - named) < 3 * 60000, `${date} is about now`);
    assert.deepEqual(copied.slice(2, 2 + expectedLines.length), expectedLines);

    const sheet = await sheetShown();
    assert.equal(sheet.markup, 0, 'no element made of the typed text');
    assert.match(sheet.time, isoTime);
    assert.equal(sheet.when, `Printed ${sheet.time}`);
    assert.deepEqual(sheet.rows.slice(0, expectedLines.length), [
        ...record.map(([, name]) => [name, typed(name), '']),
        ['association', association, ''],
    ]);

    const paper = await printed(driver);
    for (const [, name] of record) assert.ok(paper.words.includes(`${name} ${typed(name)}`), `printed: ${name}`);
    assert.ok(paper.words.includes('association 180 s'), 'printed: the association');
    assert.match(paper.words, /Printed \d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}/);
});

test('the worked example on paper: the pipetting lines, the association and the ISO time', async () => {
    await workedExample();
    const paper = await printed(driver);
    for (const line of workedLines) assert.ok(paper.words.includes(line), `printed: "${line}"`);
    assert.ok(paper.words.includes('pipetting, highest first (µL):'));
    assert.ok(paper.words.includes(`association ${association}`));
    assert.match(paper.words, /Printed \d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}/);
    assert.equal(paper.pages, 1);
});

// A refused field says its fault under it, in the words the table says it with, marks itself,
// and the refusal is announced; put right, the note, the mark and the refusal go.
test('a refused field: its fault under it, the same in the table, announced', async () => {
    await workedExample();
    const fieldShown = (id) =>
        driver.evaluate((id) => {
            const field = document.getElementById(id);
            const described = (field.getAttribute('aria-describedby') || '')
                .split(' ')
                .map((note) => document.getElementById(note).textContent)
                .join(' ');
            return { described, invalid: field.getAttribute('aria-invalid') };
        }, id);
    const cases = [
        ['planCapacity', '1.5 mL', 'The tube capacity ("1.5 mL") goes on after its number: type the number alone.'],
        [
            'planVolume',
            '130 µL',
            'The volume per concentration ("130 µL") goes on after its number: type the number alone.',
        ],
        ['planReplicates', '2x', 'The replicates ("2x") goes on after its number: type the number alone.'],
        ['planDeadVolume', '2.5.1', 'The dead volume ("2.5.1") goes on after its number: type the number alone.'],
    ];
    for (const [id, text, fault] of cases) {
        const before = await driver.evaluate((id) => document.getElementById(id).value, id);
        await driver.enter(id, text);
        const refusal = `No pipetting table: ${fault}`;
        assert.equal((await pipettingShown()).refusal, refusal, id);
        assert.deepEqual(await fieldShown(id), { described: fault, invalid: 'true' }, id);
        await driver.waitFor(
            (refusal) => document.getElementById('planPipettingSaid').textContent === refusal,
            refusal,
        );
        await driver.enter(id, before);
        assert.deepEqual(await fieldShown(id), { described: '', invalid: null }, `${id} put right`);
        assert.equal((await pipettingShown()).refusal, null, `${id} put right`);
    }
    // The factor's own note and the table say one message for one fault.
    await driver.enter('planFactor', '2x');
    const factorFault = 'Not a factor: "2x" goes on after its number: type the number alone.';
    assert.equal(await driver.evaluate(() => document.getElementById('planFactorNote').textContent), factorFault);
    assert.equal((await pipettingShown()).refusal, `No pipetting table: ${factorFault}`);
});
