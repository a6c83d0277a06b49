// SPDX-License-Identifier: MIT
// Level: every engine. The fault dialog (modal, its lines as drawn, the focus it gives back), the
// painted alert colours, the focus after "Clear all" and after bringing a kept calculation back
// are each engine's own: its dialog element, its painting, its focus.
// The window's dialogs and focus: each arithmetic fault's dialog, the alert colours on the
// screen, "Clear all", and a calculation of the day brought back into the window.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { alertColours, allBoxes, inputBoxes, PageDriver, white } from '../lib/page_driver.mjs';
import { hex, screenPixels } from '../lib/screen_pixels.mjs';
import { faultRows, workedRow } from '../lib/worked_rows.mjs';

let driver;
useBrowser({
    // Tall enough for the day's list under the plan to be clicked.
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser, { height: 1600 });
    },
    afterEach: () => driver.close(),
});

const bothTooLow = workedRow('both_too_low');
const concentrationTooHigh = workedRow('concentration_too_high');

test('the alert colours are painted', async () => {
    await driver.calculate(bothTooLow.inputs);
    for (const name of ['Text956', 'Text965']) {
        const box = await driver.box(name);
        // Left of the centred digits, inside the box's frame.
        const pixel = await screenPixels(driver, { x: box.left + 5, y: box.top + 16, width: 1, height: 1 });
        assert.equal(hex(pixel.at(0, 0)), '#FF0000', name);
    }
});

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
// Every fault's dialog: each message has its own length, and how its lines break is the engine's.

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

// The kept inputs go back into the window and the focus onto "Calculate", where the user goes on.
test('a calculation of the day brought back puts the focus on Calculate', async () => {
    await driver.calculate(concentrationTooHigh.inputs);
    await driver.waitFor(() => Number(document.getElementById('announcement').dataset.handled) >= 1);
    await driver.click('Label11');
    const button = await driver.evaluate(() => {
        const element = document.querySelector('#dayList li button');
        element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        const r = element.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await driver.clickAt(button.x, button.y);
    await driver.waitFor(() => Number(document.getElementById('day').dataset.handled) >= 1);
    const state = await driver.state();
    const { slope, response, concentration, maxSignal, testedCapture } = concentrationTooHigh.inputs;
    assert.deepEqual(
        inputBoxes.map((id) => state.texts[id]),
        [slope, response, concentration, maxSignal, testedCapture],
    );
    assert.equal(state.selectedClass, concentrationTooHigh.inputs.option);
    assert.equal(await driver.focusName(), 'Command1');
});
