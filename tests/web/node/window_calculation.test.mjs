// SPDX-License-Identifier: MIT
// Level: node. What the window's calculation writes into the boxes, their colours and the advice
// line, and each arithmetic fault's message, is the module's: no browser changes it.
// Whole calculations as the module makes them on the window's fields: the suggestions, both
// output boxes' colours and the advice; a zero input; a ratio on its band's edge; each
// arithmetic fault's message and the fields it leaves.
import assert from 'node:assert/strict';
import { before, beforeEach, test } from 'node:test';

import { moduleNormalColours, startModuleWindow } from '../lib/module_window.mjs';
import { alertColours, typedInputs as typed, white } from '../lib/page_driver.mjs';
import { faultRows, workedRow, workedRows } from '../lib/worked_rows.mjs';

let window;
before(async () => {
    ({ window } = await startModuleWindow());
});
beforeEach(() => window.reset());

const bothTooLow = workedRow('both_too_low');
const concentrationTooHigh = workedRow('concentration_too_high');
const slowAllInBand = workedRow('slow_all_in_band');
const onTheBandEdge = workedRow('on_the_band_edge');

// Colours of an output box: 'normal', 'alert', or 'start' (as the window opened).
const rows = [
    ...workedRows,
    // A zero required input ends the click before anything is written.
    {
        label: 'zero_response',
        inputs: typed('Option1', '0.5', '0.0', '100', '100', '200'),
        maxConc: '',
        captureLevel: '',
        maxConcShown: 'start',
        levelShown: 'start',
        advice: '',
    },
];

function expectedColours(shown, startColours) {
    if (shown === 'alert') return alertColours;
    if (shown === 'normal') return moduleNormalColours;
    return startColours;
}

test("the worked rows give the window's suggestions, colours and advice", () => {
    const start = { Text956: window.coloursOf('Text956'), Text965: window.coloursOf('Text965') };
    for (const { label, inputs, maxConc, captureLevel: level, maxConcShown, levelShown, advice: message } of rows) {
        const row = `${label} ${JSON.stringify(inputs)}`;
        window.reset();
        assert.equal(window.calculate(inputs), '', row);
        assert.deepEqual(
            window.texts(),
            {
                Text967: inputs.slope,
                Text975: inputs.response,
                Text966: inputs.concentration,
                Text956: maxConc,
                Text976: inputs.maxSignal,
                Text957: inputs.testedCapture,
                Text965: level,
            },
            row,
        );
        assert.deepEqual(window.coloursOf('Text956'), expectedColours(maxConcShown, start.Text956), row);
        assert.deepEqual(window.coloursOf('Text965'), expectedColours(levelShown, start.Text965), row);
        assert.equal(window.message(), message, row);
    }
});

test('a zero input keeps the message and outputs of the previous run', () => {
    window.calculate(concentrationTooHigh.inputs);
    window.enter('Text967', '');
    window.click();
    assert.equal(window.message(), concentrationTooHigh.advice);
    assert.equal(window.texts().Text956, concentrationTooHigh.maxConc);
});

// Concentration 0.5 with factor 11.25 suggests 1, exactly twice the tested concentration: on
// the band's edge, so the colours stay; without capture data so do the level's.
for (const [label, previous] of [
    ['after an alert', bothTooLow.inputs],
    ['after normal colours', slowAllInBand.inputs],
]) {
    test(`a ratio on the band's edge keeps the colours (${label})`, () => {
        window.calculate(previous);
        const maxConcBefore = window.coloursOf('Text956');
        const levelBefore = window.coloursOf('Text965');
        window.calculate(onTheBandEdge.inputs);
        const texts = window.texts();
        assert.equal(texts.Text956, onTheBandEdge.maxConc);
        assert.equal(texts.Text965, onTheBandEdge.captureLevel);
        assert.deepEqual(window.coloursOf('Text956'), maxConcBefore);
        assert.deepEqual(window.coloursOf('Text965'), levelBefore);
        assert.equal(window.message(), '');
    });
}

// Each fault kind, after a run that left alert colours and a message. The fault rows share that
// run's concentration and tested capture level; the class, slope, response and max signal are
// typed over it. Only a fault while the inputs are read leaves the message line as it was.
const previousRun = concentrationTooHigh;
const endsWhileReading = new Set(['slope_beyond_double_range']);

for (const {
    label,
    inputs: { option, slope, response, maxSignal },
    fault,
    maxConcBeforeFault,
} of faultRows) {
    const maxConc = maxConcBeforeFault ?? previousRun.maxConc;
    const message = endsWhileReading.has(label) ? previousRun.advice : '';
    test(`fault: ${label} says its message and leaves the fields as the calculation left them`, () => {
        window.calculate(previousRun.inputs);
        const maxConcColours = window.coloursOf('Text956');
        const levelColours = window.coloursOf('Text965');
        window.selectClass(option);
        window.enter('Text967', slope);
        window.enter('Text975', response);
        window.enter('Text976', maxSignal);
        assert.equal(window.click(), `The calculation stopped: ${fault}.\nPlease check the inputs.`);
        assert.deepEqual(window.texts(), {
            Text967: slope,
            Text975: response,
            Text966: previousRun.inputs.concentration,
            Text956: maxConc,
            Text976: maxSignal,
            Text957: previousRun.inputs.testedCapture,
            Text965: previousRun.captureLevel,
        });
        assert.deepEqual(window.coloursOf('Text956'), maxConcColours);
        assert.deepEqual(window.coloursOf('Text965'), levelColours);
        assert.equal(window.message(), message);
        // And the window goes on working.
        window.calculate(previousRun.inputs);
        assert.equal(window.texts().Text956, previousRun.maxConc);
    });
}

test('"Clear all" after an alert run empties every box, whitens both outputs and keeps the class', () => {
    window.calculate(bothTooLow.inputs);
    window.clearAll();
    assert.deepEqual(window.texts(), Object.fromEntries(Object.keys(window.texts()).map((id) => [id, ''])));
    assert.equal(window.message(), '');
    assert.equal(window.selectedClass(), 'Option3');
    assert.equal(window.coloursOf('Text956').back, white);
    assert.equal(window.coloursOf('Text965').back, white);
    // The text colour stays until the next calculation sets it.
    assert.equal(window.coloursOf('Text956').fore, alertColours.fore);
});
