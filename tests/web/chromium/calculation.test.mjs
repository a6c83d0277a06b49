// SPDX-License-Identifier: MIT
// Whole calculations typed into the page: the suggestions, both output boxes' colours and the
// advice; a ratio on its band's edge; each arithmetic fault's dialog; "Clear all".
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { alertColours, allBoxes, normalColours, PageDriver, typedInputs as typed, white } from '../lib/page_driver.mjs';
import { hex, screenPixels } from '../lib/screen_pixels.mjs';
import { faultRows, workedRow, workedRows } from '../lib/worked_rows.mjs';

let driver;
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

const bothTooLow = workedRow('both_too_low');
const concentrationTooHigh = workedRow('concentration_too_high');
const slowAllInBand = workedRow('slow_all_in_band');
const onTheBandEdge = workedRow('on_the_band_edge');

// Colours of an output box: 'normal', 'alert', or 'start' (as the page opened).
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

async function expectedColours(shown, startColours) {
    if (shown === 'alert') return alertColours;
    if (shown === 'normal') return normalColours(driver);
    return startColours;
}

test("the worked rows, typed in, show the window's suggestions, colours and advice", async () => {
    const start = { Text956: await driver.coloursOf('Text956'), Text965: await driver.coloursOf('Text965') };
    for (const { label, inputs, maxConc, captureLevel: level, maxConcShown, levelShown, advice: message } of rows) {
        const row = `${label} ${JSON.stringify(inputs)}`;
        await driver.reload();
        await driver.calculate(inputs);
        const texts = await driver.texts();
        assert.deepEqual(
            texts,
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
        assert.deepEqual(await driver.coloursOf('Text956'), await expectedColours(maxConcShown, start.Text956), row);
        assert.deepEqual(await driver.coloursOf('Text965'), await expectedColours(levelShown, start.Text965), row);
        assert.equal(await driver.message(), message, row);
    }
});

test('the alert colours are painted', async () => {
    await driver.calculate(bothTooLow.inputs);
    for (const name of ['Text956', 'Text965']) {
        const box = await driver.box(name);
        // Left of the centred digits, inside the box's frame.
        const pixel = await screenPixels(driver, { x: box.left + 5, y: box.top + 16, width: 1, height: 1 });
        assert.equal(hex(pixel.at(0, 0)), '#FF0000', name);
    }
});

test('a zero input keeps the message and outputs of the previous run', async () => {
    await driver.calculate(concentrationTooHigh.inputs);
    await driver.enter('Text967', '');
    await driver.click('Command1');
    assert.equal(await driver.message(), concentrationTooHigh.advice);
    assert.equal((await driver.texts()).Text956, concentrationTooHigh.maxConc);
});

// Concentration 0.5 with factor 11.25 suggests 1, exactly twice the tested concentration: on
// the band's edge, so the colours stay; without capture data so do the level's.
for (const [label, previous] of [
    ['after an alert', bothTooLow.inputs],
    ['after normal colours', slowAllInBand.inputs],
]) {
    test(`a ratio on the band's edge keeps the colours (${label})`, async () => {
        await driver.calculate(previous);
        const maxConcBefore = await driver.coloursOf('Text956');
        const levelBefore = await driver.coloursOf('Text965');
        await driver.calculate(onTheBandEdge.inputs);
        const texts = await driver.texts();
        assert.equal(texts.Text956, onTheBandEdge.maxConc);
        assert.equal(texts.Text965, onTheBandEdge.captureLevel);
        assert.deepEqual(await driver.coloursOf('Text956'), maxConcBefore);
        assert.deepEqual(await driver.coloursOf('Text965'), levelBefore);
        assert.equal(await driver.message(), '');
    });
}

test('"Clear all" after an alert run empties every box, whitens both outputs and keeps the class', async () => {
    await driver.calculate(bothTooLow.inputs);
    await driver.click('Label11');
    const state = await driver.state();
    assert.deepEqual(state, {
        texts: Object.fromEntries(allBoxes.map((id) => [id, ''])),
        message: '',
        selectedClass: 'Option3',
        aboutShown: false,
    });
    assert.equal((await driver.coloursOf('Text956')).back, white);
    assert.equal((await driver.coloursOf('Text965')).back, white);
    // The text colour stays until the next calculation sets it.
    assert.equal((await driver.coloursOf('Text956')).fore, alertColours.fore);
    assert.equal(await driver.focusName(), 'Text967');
    assert.deepEqual(await driver.selection('Text967'), { start: 0, length: 0 });
});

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
    test(`fault: ${label} opens the dialog and leaves the fields as the calculation left them`, async () => {
        await driver.calculate(previousRun.inputs);
        const maxConcColours = await driver.coloursOf('Text956');
        const levelColours = await driver.coloursOf('Text965');
        await driver.selectClass(option);
        await driver.enter('Text967', slope);
        await driver.enter('Text975', response);
        await driver.enter('Text976', maxSignal);
        await driver.click('Command1');

        const text = `The calculation stopped: ${fault}.\nPlease check the inputs.`;
        const dialog = await driver.evaluate(() => {
            const d = document.getElementById('faultDialog');
            const message = document.getElementById('faultMessage');
            // Where each line of the message is drawn: below the one before it. (WebKit adds an
            // empty box at the end of the line before; only boxes with ink count.)
            const lineTops = [];
            for (let at = 0, node = message.firstChild; at <= node.data.length;) {
                const end = node.data.includes('\n', at) ? node.data.indexOf('\n', at) : node.data.length;
                const line = document.createRange();
                line.setStart(node, at);
                line.setEnd(node, end);
                lineTops.push(Math.min(...[...line.getClientRects()].filter((r) => r.width > 0).map((r) => r.top)));
                at = end + 1;
            }
            return {
                open: d.open,
                modal: d.matches(':modal'),
                title: document.getElementById('faultTitle').innerText,
                text: message.textContent,
                shown: message.innerText,
                linesBelowEachOther: lineTops.every((top, i) => i === 0 || top > lineTops[i - 1]),
            };
        });
        assert.deepEqual(
            { ...dialog, shown: undefined },
            { open: true, modal: true, title: 'Bindora', text, shown: undefined, linesBelowEachOther: true },
        );
        // WebKit's innerText joins the lines of this pre-line text with a blank, though it draws
        // them as two lines (checked above); the other engines give the text as shown.
        if (driver.engine !== 'webkit') assert.equal(dialog.shown, text);
        // Modal: a click on "Clear all" behind it reaches nothing.
        await driver.click('Label11');
        assert.deepEqual(await driver.texts(), {
            Text967: slope,
            Text975: response,
            Text966: previousRun.inputs.concentration,
            Text956: maxConc,
            Text976: maxSignal,
            Text957: previousRun.inputs.testedCapture,
            Text965: previousRun.captureLevel,
        });
        assert.deepEqual(await driver.coloursOf('Text956'), maxConcColours);
        assert.deepEqual(await driver.coloursOf('Text965'), levelColours);
        assert.equal(await driver.message(), message);

        await driver.click('faultClose');
        assert.equal(await driver.evaluate(() => document.getElementById('faultDialog').open), false);
        // The focus is back in the window, on the button that started the calculation.
        assert.equal(await driver.focusName(), 'Command1');
        // And the window goes on working.
        await driver.calculate(previousRun.inputs);
        assert.equal((await driver.texts()).Text956, previousRun.maxConc);
        assert.equal(await driver.evaluate(() => document.getElementById('faultDialog').open), false);
    });
}
