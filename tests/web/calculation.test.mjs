// SPDX-License-Identifier: MIT
// Whole calculations typed into the page: the suggestions, both output boxes' colours and the
// advice; a ratio on its band's edge; each arithmetic fault's dialog; "Clear all".
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, test } from 'node:test';

import {
    alertColours, allBoxes, launchBrowser, normalColours, PageDriver, typedInputs as typed, white,
} from './lib/page_driver.mjs';
import { hex, screenPixels } from './lib/screen_pixels.mjs';

let browser;
let driver;
before(async () => { browser = await launchBrowser(); });
after(() => browser.close());
beforeEach(async () => { driver = await PageDriver.open(browser); });
afterEach(() => driver.close());

const increaseAnalyte = 'Please increase analyte concentration and retest.';
const decreaseAnalyte = 'Please decrease analyte concentration and retest.';
const outOfRange = 'Out of dynamic range, please retest.';

// Colours of an output box: 'normal', 'alert', or 'start' (as the page opened).
// inputs, Text956, Text965, their colours, message line
const workedRows = [
    [typed('Option1', '0.5', '30', '100', '100', '200'), '187', '800', 'normal', 'normal', ''],
    [typed('Option2', '0.5', '30', '100', '100', '200'), '209', '726', 'normal', 'normal', ''],
    [typed('Option3', '0.5', '30', '100', '100', '200'), '150', '854', 'normal', 'normal', ''],
    [typed('Option4', '0.5', '30', '100', '100', '200'), '203', '736', 'normal', 'normal', ''],
    [typed('Option2', '1', '50', '50', '', ''), '50', '', 'normal', 'start', ''],
    [typed('Option1', '0.2', '40', '100', '100', '200'), '366', '426', 'alert', 'normal', increaseAnalyte],
    [typed('Option3', '2', '20', '10', '60', '150'), '2', '0', 'alert', 'alert', decreaseAnalyte],
    [typed('Option4', '5', '10', '100', '100', '200'), '4', '0', 'alert', 'alert', outOfRange],
    // A zero required input ends the click before anything is written.
    [typed('Option1', '0.5', '0.0', '100', '100', '200'), '', '', 'start', 'start', ''],
];

async function expectedColours(shown, startColours) {
    if (shown === 'alert') return alertColours;
    if (shown === 'normal') return normalColours(driver);
    return startColours;
}

test('the worked rows, typed in, show the window\'s suggestions, colours and advice', async () => {
    const start = { Text956: await driver.coloursOf('Text956'), Text965: await driver.coloursOf('Text965') };
    for (const [inputs, maxConc, level, maxConcShown, levelShown, message] of workedRows) {
        const row = JSON.stringify(inputs);
        await driver.page.reload();
        await driver.page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
        await driver.calculate(inputs);
        const texts = await driver.texts();
        assert.deepEqual(texts, {
            Text967: inputs.slope, Text975: inputs.response, Text966: inputs.concentration, Text956: maxConc,
            Text976: inputs.maxSignal, Text957: inputs.testedCapture, Text965: level,
        }, row);
        assert.deepEqual(await driver.coloursOf('Text956'), await expectedColours(maxConcShown, start.Text956), row);
        assert.deepEqual(await driver.coloursOf('Text965'), await expectedColours(levelShown, start.Text965), row);
        assert.equal(await driver.message(), message, row);
    }
});

test('the alert colours are painted', async () => {
    await driver.calculate(typed('Option3', '2', '20', '10', '60', '150'));
    for (const name of ['Text956', 'Text965']) {
        const box = await driver.box(name);
        // Left of the centred digits, inside the box's frame.
        const pixel = await screenPixels(driver, { x: box.left + 5, y: box.top + 16, width: 1, height: 1 });
        assert.equal(hex(pixel.at(0, 0)), '#FF0000', name);
    }
});

test('a zero input keeps the message and outputs of the previous run', async () => {
    await driver.calculate(typed('Option1', '0.2', '40', '100', '100', '200'));
    await driver.enter('Text967', '');
    await driver.click('Command1');
    assert.equal(await driver.message(), increaseAnalyte);
    assert.equal((await driver.texts()).Text956, '366');
});

// Concentration 0.5 with factor 11.25 suggests 1, exactly twice the tested concentration: on
// the band's edge, so the colours stay; without capture data so do the level's.
for (const [label, previous] of [
    ['after an alert', typed('Option3', '2', '20', '10', '60', '150')],
    ['after normal colours', typed('Option1', '0.5', '30', '100', '100', '200')],
]) {
    test(`a ratio on the band's edge keeps the colours (${label})`, async () => {
        await driver.calculate(previous);
        const maxConcBefore = await driver.coloursOf('Text956');
        const levelBefore = await driver.coloursOf('Text965');
        await driver.calculate(typed('Option1', '0.2', '40', '0.5', '', ''));
        const texts = await driver.texts();
        assert.equal(texts.Text956, '1');
        assert.equal(texts.Text965, '');
        assert.deepEqual(await driver.coloursOf('Text956'), maxConcBefore);
        assert.deepEqual(await driver.coloursOf('Text965'), levelBefore);
        assert.equal(await driver.message(), '');
    });
}

test('"Clear all" after an alert run empties every box, whitens both outputs and keeps the class', async () => {
    await driver.calculate(typed('Option3', '2', '20', '10', '60', '150'));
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

// Each fault kind, after a run that left alert colours and a message. The inputs differ from
// that run only in the class, slope, response and max signal typed here.
const previousRun = typed('Option1', '0.2', '40', '100', '100', '200');
const faults = [
    // Read while validating, before the message line is cleared.
    ['a slope beyond the double range', 'Option1', '1e400', '40', '100', 'Overflow', '366', increaseAnalyte],
    // The cubic gives exactly 0 for this slope; C*32/x divides by it.
    ['a factor of exactly 0', 'Option3', '0.015359299478594343', '1', '100', 'Division by zero', '366', ''],
    // The replaced factor makes R*f exactly 0, and with no max signal q is 0/0.
    ['0 over 0', 'Option1', '0.04210917913942884', '1', '', 'Invalid operation', '37', ''],
    // The cubic fits the double range, its replacement's cube does not.
    ['a replaced factor cubed too large', 'Option1', '2e100', '1', '100', 'Overflow', '0', ''],
];

for (const [label, option, slope, response, maxSignal, fault, maxConc, message] of faults) {
    test(`fault: ${label} opens the dialog and leaves the fields as the calculation left them`, async () => {
        await driver.calculate(previousRun);
        const maxConcColours = await driver.coloursOf('Text956');
        const levelColours = await driver.coloursOf('Text965');
        await driver.selectClass(option);
        await driver.enter('Text967', slope);
        await driver.enter('Text975', response);
        await driver.enter('Text976', maxSignal);
        await driver.click('Command1');

        const dialog = await driver.page.evaluate(() => {
            const d = document.getElementById('faultDialog');
            return { open: d.open, modal: d.matches(':modal'), title: document.getElementById('faultTitle').innerText,
                text: document.getElementById('faultMessage').innerText };
        });
        assert.deepEqual(dialog, { open: true, modal: true, title: 'Bindora',
            text: `The calculation stopped: ${fault}.\nPlease check the inputs.` });
        // Modal: a click on "Clear all" behind it reaches nothing.
        await driver.click('Label11');
        assert.deepEqual(await driver.texts(), {
            Text967: slope, Text975: response, Text966: '100', Text956: maxConc,
            Text976: maxSignal, Text957: '200', Text965: '426',
        });
        assert.deepEqual(await driver.coloursOf('Text956'), maxConcColours);
        assert.deepEqual(await driver.coloursOf('Text965'), levelColours);
        assert.equal(await driver.message(), message);

        await driver.click('faultClose');
        assert.equal(await driver.page.evaluate(() => document.getElementById('faultDialog').open), false);
        // The focus is back in the window, on the button that started the calculation.
        assert.equal(await driver.focusName(), 'Command1');
        // And the window goes on working.
        await driver.calculate(previousRun);
        assert.equal((await driver.texts()).Text956, '366');
        assert.equal(await driver.page.evaluate(() => document.getElementById('faultDialog').open), false);
    });
}
