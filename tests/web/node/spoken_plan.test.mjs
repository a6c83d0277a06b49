// SPDX-License-Identifier: MIT
// Level: node. Every word the page says of a calculation (a result's judgement, the
// announcement, why a click computed nothing, the serial dilution, each check with its basis, the
// copied plan, the sheet's lines) is the module's plan of that click: no browser changes it.
// What the module says of each calculation, as the page draws it: the judgement of each result
// (also when the window keeps an earlier red), the one announcement, the note of a click that
// computed nothing, the 6-point series with its factor's refusals, the checks and their bases,
// the plan copied as text and the printed sheet's lines.
import assert from 'node:assert/strict';
import { before, beforeEach, test } from 'node:test';

import { pageTime, startModuleWindow } from '../lib/module_window.mjs';
import { alertColours, red, typedInputs } from '../lib/page_driver.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let core;
let window;
before(async () => {
    ({ core, window } = await startModuleWindow());
});
beforeEach(() => window.reset());

const slowAllInBand = workedRow('slow_all_in_band');
const concentrationTooHigh = workedRow('concentration_too_high');
const bothTooLow = workedRow('both_too_low');
const outOfRange = workedRow('out_of_dynamic_range');
const noCaptureData = workedRow('no_capture_data');
const onTheBandEdge = workedRow('on_the_band_edge');

// The plan of the last click as the page asks for it, with the factor typed.
const planOf = (factor = '2') => core.plan({ factor, time: pageTime() });
const resultOf = (made, box) => made.results.find((result) => result.box === box);
// The plan copied by "Copy plan", as lines.
const copiedLines = (factor = '2') => core.planText({ factor, time: pageTime() }).trimEnd().split('\n');
// The printed sheet's rows as the page's script fills them: name, value, check, and the basis
// on a row of its own; and the values it paints red.
const sheetOf = (made) => ({
    rows: [...made.recordLines, ...made.lines].flatMap((line) => [
        [line.name, line.value, line.check],
        ...(line.basis ? [[line.basis]] : []),
    ]),
    flagged: [...made.recordLines, ...made.lines].filter((line) => line.flagged).map((line) => line.value),
});

test('a result says what this calculation judged of it, with the advice when flagged', () => {
    const increase = 'Please increase analyte concentration and retest.';
    const decrease = 'Please decrease analyte concentration and retest.';
    const earlier = 'Its colours are left from before this calculation.';
    const onEdge = `Not judged by this calculation: on its band's edge. ${earlier}`;
    const noCapture = `Not judged by this calculation: it needs a positive expected max signal and tested capture level. ${earlier}`;
    // judged: {box: [its description, flagged]}; a result not named says nothing more.
    const cases = [
        [concentrationTooHigh, { Text956: [`Flagged: above its band. ${increase}`, true] }],
        // On the band's edge the result keeps the red an earlier calculation gave it, but this
        // one did not flag it.
        [onTheBandEdge, { Text956: [onEdge, false], Text965: [noCapture, false] }],
        [
            bothTooLow,
            {
                Text956: [`Flagged: below its band. ${decrease}`, true],
                Text965: [`Flagged: below its band. ${decrease}`, true],
            },
        ],
        [slowAllInBand, {}],
    ];
    for (const [row, judged] of cases) {
        window.calculate(row.inputs);
        const made = planOf();
        for (const box of ['Text956', 'Text965']) {
            const result = resultOf(made, box);
            assert.deepEqual([result.description, result.flagged], judged[box] ?? ['', false], `${row.label}: ${box}`);
        }
        if (judged.Text956) assert.equal(window.coloursOf('Text956').back, red, `${row.label}: the window's red stays`);
    }
});

test('after every calculation the two results and the advice are announced', () => {
    const cases = [
        [slowAllInBand, 'Max conc 187 nM, in band. Capture level 800 RU, in band.'],
        [
            concentrationTooHigh,
            'Max conc 366 nM, above its band, flagged. Capture level 426 RU, in band. Please increase analyte concentration and retest.',
        ],
        [noCaptureData, 'Max conc 50 nM, in band. Capture level: none.'],
        [
            outOfRange,
            'Max conc 4 nM, below its band, flagged. Capture level 0 RU, below its band, flagged. Out of dynamic range, please retest.',
        ],
        // The same words again, for the same calculation once more.
        [
            outOfRange,
            'Max conc 4 nM, below its band, flagged. Capture level 0 RU, below its band, flagged. Out of dynamic range, please retest.',
        ],
    ];
    for (const [row, words] of cases) {
        window.calculate(row.inputs);
        assert.equal(planOf().announcement, words, row.label);
    }
});

const keptLine = 'The plan below is of the last calculation that computed, whose results the window still shows.';

test('a click that computes nothing says why; a decimal comma is named', () => {
    const notNew = "The window's results are not new.";
    const cases = [
        ['Text967', '', `Not calculated: initial slope is empty. ${notNew}`],
        ['Text975', '0', `Not calculated: response ("0") reads as 0. ${notNew}`],
        ['Text966', 'abc', `Not calculated: concentration ("abc") is not a number. ${notNew}`],
        [
            'Text966',
            '0,2',
            `Not calculated: concentration ("0,2") reads as 0: a point is the decimal mark (0.2). ${notNew}`,
        ],
        ['Text966', '2,5', 'Note: concentration "2,5" was read as 2: a point is the decimal mark (2.5).'],
        ['Text957', '2,5', 'Note: tested capture level "2,5" was read as 2: a point is the decimal mark (2.5).'],
    ];
    for (const [box, text, why] of cases) {
        window.calculate(slowAllInBand.inputs);
        assert.equal(planOf().note, '', `${box} "${text}": no note after a clean calculation`);
        const before = window.texts();
        window.enter(box, text);
        window.click();
        const made = planOf();
        assert.equal(made.note, why, `${box} "${text}"`);
        const computed = why.startsWith('Note');
        if (computed) {
            assert.ok(made.announcement.endsWith(why), `${box} "${text}": announced with the results`);
            assert.equal(made.hasPlan, true);
        } else {
            assert.equal(made.announcement, `${why} ${keptLine}`, `${box} "${text}": announced`);
            // The window keeps what it showed, and so the plan keeps the earlier results', marked
            // as theirs.
            assert.deepEqual({ ...window.texts(), [box]: before[box] }, before);
            assert.equal(made.hasPlan, true);
            assert.equal(made.kept, keptLine);
            assert.deepEqual(made.series, ['187', '93.5', '46.8', '23.4', '11.7', '5.84']);
        }
    }
    // All the required inputs that read as 0: "Clear all" emptied the results, so no plan stays.
    window.clearAll();
    window.click();
    assert.equal(
        planOf().note,
        `Not calculated: initial slope is empty; response is empty; concentration is empty. ${notNew}`,
    );
    assert.equal(planOf().hasPlan, false);
    assert.equal(planOf().kept, '');
    window.calculate(slowAllInBand.inputs);
    assert.equal(planOf().note, '', 'gone at the next calculation that needs none');
});

test("the plan: a 6-point serial dilution of the suggestion, and each result's check with its basis", () => {
    const concentrationBand = 'in band: more than 0.5 and less than 2 times.';
    const levelBand = 'in band: more than 0.2 and less than 5 times.';
    const inBandChecks = [
        `Max conc 187 nM: in band; the uncorrected suggestion 118 nM is 1.18 times the tested 100 nM; ${concentrationBand}`,
        `Capture level 800 RU: in band; the suggested level 800 RU is 4.00 times the tested 200 RU; ${levelBand}`,
    ];
    const cases = [
        [slowAllInBand, '2', ['187', '93.5', '46.8', '23.4', '11.7', '5.84'], inBandChecks],
        [slowAllInBand, '3', ['187', '62.3', '20.8', '6.93', '2.31', '0.770'], inBandChecks],
        [slowAllInBand, '1.5', ['187', '125', '83.1', '55.4', '36.9', '24.6'], inBandChecks],
        [slowAllInBand, '10', ['187', '18.7', '1.87', '0.187', '0.0187', '0.00187'], inBandChecks],
        [
            concentrationTooHigh,
            '2',
            ['366', '183', '91.5', '45.8', '22.9', '11.4'],
            [
                `Max conc 366 nM: too high; the uncorrected suggestion 284 nM is 2.84 times the tested 100 nM; ${concentrationBand}`,
                `Capture level 426 RU: in band; the suggested level 426 RU is 2.13 times the tested 200 RU; ${levelBand}`,
            ],
        ],
        [
            bothTooLow,
            '2',
            ['2', '1.00', '0.500', '0.250', '0.125', '0.0625'],
            [
                `Max conc 2 nM: too low; the uncorrected suggestion 2 nM is 0.200 times the tested 10 nM; ${concentrationBand}`,
                `Capture level 0 RU: too low; the suggested level 0 RU is 0 times the tested 150 RU; ${levelBand}`,
            ],
        ],
        [
            noCaptureData,
            '2',
            ['50', '25.0', '12.5', '6.25', '3.13', '1.56'],
            [
                `Max conc 50 nM: in band; the uncorrected suggestion 50 nM is 1.00 times the tested 50 nM; ${concentrationBand}`,
                'Capture level: none suggested; it needs a positive expected max signal and tested capture level.',
            ],
        ],
    ];
    for (const [row, factor, series, checks] of cases) {
        window.calculate(row.inputs);
        const made = planOf(factor);
        assert.deepEqual(
            {
                series: made.series.map((c) => `${c} ${made.seriesUnit}`),
                hasPlan: made.hasPlan,
                checks: made.results.map((result) => result.line),
                factorNote: made.factorNote,
                factorRefused: made.factor.value === null,
            },
            {
                series: series.map((c) => `${c} nM`),
                hasPlan: true,
                checks,
                factorNote: 'at least 1.5',
                factorRefused: false,
            },
            `${row.label}, factor ${factor}`,
        );
    }
    // A refused factor empties the series and says why.
    window.calculate(slowAllInBand.inputs);
    const refusals = [
        ['1.4', 'Not a factor: it must be at least 1.5, so that neighbouring concentrations differ.'],
        ['1,5', 'Not a factor: a point is the decimal mark (1.5).'],
        ['abc', 'Not a factor: it must be at least 1.5, so that neighbouring concentrations differ.'],
        ['', 'Not a factor: it must be at least 1.5, so that neighbouring concentrations differ.'],
    ];
    for (const [factor, why] of refusals) {
        const made = planOf(factor);
        assert.deepEqual(
            [
                made.series,
                made.seriesEmpty,
                made.results.map((r) => r.line),
                made.factorNote,
                made.factor.value === null,
            ],
            [[], `No serial dilution: ${why}`, inBandChecks, why, true],
            `factor "${factor}"`,
        );
    }
    const factorFour = planOf('4');
    assert.deepEqual(
        factorFour.series.map((c) => `${c} ${factorFour.seriesUnit}`),
        ['187', '46.8', '11.7', '2.92', '0.730', '0.183'].map((c) => `${c} nM`),
    );
});

test('the plan copied as text', () => {
    window.calculate(concentrationTooHigh.inputs);
    const lines = copiedLines();
    assert.equal(lines[0], 'Bindora dilution plan');
    assert.match(lines[1], /^date: \d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}$/);
    assert.deepEqual(lines.slice(2), [
        'association: 180 s, as the suggestions assume',
        'initial slope: 0.2 RU/s',
        'response: 40 RU',
        'concentration: 100 nM',
        'expected max signal: 100 RU',
        'tested capture level: 200 RU',
        'dissociation class: slow',
        'Max conc (nM): 366 nM (too high; the uncorrected suggestion 284 nM is 2.84 times the tested 100 nM; in band: more than 0.5 and less than 2 times)',
        'Capture level (RU): 426 RU (in band; the suggested level 426 RU is 2.13 times the tested 200 RU; in band: more than 0.2 and less than 5 times)',
        'advice: Please increase analyte concentration and retest.',
        'serial dilution, factor 2 (nM): 366, 183, 91.5, 45.8, 22.9, 11.4',
        'Bindora version 1.01',
    ]);
});

// A click that computes nothing keeps the plan of the results the window still shows: the same
// plan on the screen, in the copy and on the sheet, until a calculation computes, a fault writes
// into the results, or "Clear all" empties them.
test('a click that computes nothing keeps the plan of the calculation the window still shows', () => {
    window.calculate(concentrationTooHigh.inputs);
    const computed = planOf();
    const copied = copiedLines().slice(2);
    window.enter('Text966', '');
    window.click();
    const kept = planOf();
    assert.deepEqual(
        [kept.hasPlan, kept.end, kept.kept, kept.series, kept.lines, kept.results],
        [true, 'zeroInput', keptLine, computed.series, computed.lines, computed.results],
    );
    assert.deepEqual(copiedLines().slice(2), copied);
    // Asked again, as the page does when a plan field changes: still kept.
    assert.equal(planOf('3').kept, keptLine);

    // A fault writes into the results: nothing is kept past it.
    window.calculate(concentrationTooHigh.inputs);
    assert.notEqual(
        window.calculate({ ...concentrationTooHigh.inputs, maxSignal: '1e300', testedCapture: '1e300' }),
        '',
    );
    window.enter('Text966', '');
    window.click();
    assert.deepEqual([planOf().hasPlan, planOf().kept, copiedLines().length], [false, '', 3]);

    // "Clear all" empties them.
    window.calculate(slowAllInBand.inputs);
    window.clearAll();
    window.click();
    assert.deepEqual([planOf().hasPlan, planOf().kept], [false, '']);
});

// A box whose text goes on after its number: the window reads the number alone (its results are
// those of the number), and the plan says so for each such box, on the screen, in the copy and
// on the sheet.
test('the plan says what the window left unread of each box', () => {
    const plain = { ...slowAllInBand.inputs };
    window.calculate(plain);
    const alone = window.texts();
    const cases = [
        [{ concentration: '100 µM' }, ['concentration "100 µM": read as 100 nM, the rest is not read']],
        [{ slope: '0.5 RU/s' }, ['initial slope "0.5 RU/s": read as 0.5 RU/s, the rest is not read']],
        [
            { response: '30 RU', testedCapture: '200<b>' },
            [
                'response "30 RU": read as 30 RU, the rest is not read',
                'tested capture level "200<b>": read as 200 RU, the rest is not read',
            ],
        ],
        [{ maxSignal: '1 0 0' }, []],
        [{ concentration: '1,5e2' }, []],
    ];
    for (const [typed, unread] of cases) {
        const inputs = { ...plain, ...typed };
        window.calculate(inputs);
        const made = planOf();
        assert.deepEqual(made.unread, unread, JSON.stringify(typed));
        const copied = copiedLines();
        const sheet = sheetOf(made).rows.map((row) => row.join(': '));
        for (const line of unread) {
            assert.ok(copied.includes(line), `${line} in the copy: ${copied.join('\n')}`);
            assert.ok(sheet.includes(`${line}: `), `${line} on the sheet`);
        }
        if (!typed.concentration) {
            assert.deepEqual(
                [window.texts().Text956, window.texts().Text965],
                [alone.Text956, alone.Text965],
                'the results of the numbers alone',
            );
        }
    }
});

// What the page says of a result is what the last calculation judged of it, not what the
// window's colours suggest: flagged by one calculation, then not judged by the next (its ratio
// exactly on its band's edge, or no capture data for the capture level).
const concentrationBand = 'in band: more than 0.5 and less than 2 times';
const earlier = 'Its colours are left from before this calculation.';
const sequences = [
    {
        label: "a flagged concentration, then one whose suggestion lies exactly on its band's edge",
        // Max conc 366 nM, too high.
        flagging: typedInputs('Option1', '0.2', '40', '100', '100', '200'),
        flaggedWords: 'Flagged: above its band. Please increase analyte concentration and retest.',
        // The uncorrected suggestion 5 nM is exactly half the tested 10 nM.
        unjudging: typedInputs('Option1', '2.415', '73.0', '10', '100', '100'),
        box: 'Text956',
        value: '6',
        description: `Not judged by this calculation: on its band's edge. ${earlier}`,
        heard:
            "Max conc 6 nM, not judged, on its band's edge; its colours are left from before this calculation. " +
            'Capture level 150 RU, in band.',
        line:
            "Max conc 6 nM: not judged: on its band's edge; the uncorrected suggestion 5 nM is exactly 0.5 times " +
            `the tested 10 nM; ${concentrationBand}.`,
        copied:
            "Max conc (nM): 6 nM (not judged: on its band's edge; the uncorrected suggestion 5 nM is exactly 0.5 " +
            `times the tested 10 nM; ${concentrationBand})`,
        sheet: [
            ['Max conc (nM)', '6 nM', "not judged: on its band's edge"],
            [`the uncorrected suggestion 5 nM is exactly 0.5 times the tested 10 nM; ${concentrationBand}`],
        ],
    },
    {
        label: 'a flagged capture level, then a calculation without capture data',
        // Both results too low: out of the dynamic range.
        flagging: typedInputs('Option4', '5', '10', '100', '100', '200'),
        flaggedWords: 'Flagged: below its band. Out of dynamic range, please retest.',
        unjudging: typedInputs('Option4', '0.5', '30', '100', '', ''),
        box: 'Text965',
        value: '',
        description: `Not judged by this calculation: it needs a positive expected max signal and tested capture level. ${earlier}`,
        heard: 'Max conc 131 nM, in band. Capture level: none.',
        line: 'Capture level: none suggested; it needs a positive expected max signal and tested capture level.',
        copied: 'Capture level (RU): none (not judged: no capture data)',
        sheet: [['Capture level (RU)', 'none', 'not judged: no capture data']],
    },
];

for (const s of sequences) {
    test(`${s.label}: the window keeps its red, the plan says it was not judged`, () => {
        window.calculate(s.flagging);
        assert.deepEqual(
            [resultOf(planOf(), s.box).description, resultOf(planOf(), s.box).flagged],
            [s.flaggedWords, true],
            'first: flagged',
        );
        assert.deepEqual(window.coloursOf(s.box), alertColours, 'first: black on red');

        window.calculate(s.unjudging);
        // The window as the core paints it: the earlier colours stay, no advice.
        assert.deepEqual(window.coloursOf(s.box), alertColours, "the window's colours stay");
        assert.equal(window.texts()[s.box], s.value);
        assert.equal(window.message(), '');

        const made = planOf();
        assert.deepEqual([resultOf(made, s.box).description, resultOf(made, s.box).flagged], [s.description, false]);
        assert.equal(made.announcement, s.heard);
        const lines = made.results.map((result) => ({ text: result.line, flagged: result.flagged }));
        assert.ok(
            lines.some((l) => l.text === s.line),
            `under the window: ${JSON.stringify(lines)}`,
        );
        assert.deepEqual(
            lines.filter((l) => l.flagged),
            [],
            'nothing under the window is flagged',
        );

        const copied = copiedLines();
        assert.ok(copied.includes(s.copied), `copied: ${copied.join('\n')}`);
        assert.ok(copied.includes('advice: none'));
        assert.ok(!copied.some((line) => /too high|too low/.test(line)), 'no result copied as out of band');

        const sheet = sheetOf(made);
        const at = sheet.rows.findIndex((row) => row[0] === s.sheet[0][0]);
        assert.deepEqual(sheet.rows.slice(at, at + s.sheet.length), s.sheet, 'its rows on the sheet');
        assert.deepEqual(sheet.flagged, [], 'nothing red on the sheet');
    });
}
