// SPDX-License-Identifier: MIT
// Level: Chromium. The page's boxes show what the module wrote, in the colours the browser
// computes for its CSS, the same script in every engine.
// Whole calculations typed into the page: the suggestions, both output boxes' colours as
// painted (the system highlight colour resolved) and the advice, one calculation of each look.
// Every worked row's numbers and colours and each fault's words are the module's, checked in
// node (window_calculation); the dialogs, painting and focus in every engine (window_dialogs).
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { alertColours, normalColours, PageDriver, typedInputs as typed } from '../lib/page_driver.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let driver;
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

// Colours of an output box: 'normal', 'alert', or 'start' (as the page opened). One of each
// look: both in band, one flagged with its advice, both flagged, nothing written.
const rows = [
    ...['slow_all_in_band', 'concentration_too_high', 'both_too_low'].map(workedRow),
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

test("worked rows, typed in, show the window's suggestions, colours and advice", async () => {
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
