// SPDX-License-Identifier: MIT
// Level: every engine. It exercises layout and keys: where each engine places the lines above
// the window and the view, and the Alt keys it passes to the page.
// The lines above the window: what Bindora suggests and on what assumption, the page's keys and
// where the rest is explained; and a laptop's view holding the window and the start of the plan.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { PageDriver } from '../lib/page_driver.mjs';

let browser;
useBrowser({
    launched: (launched) => {
        browser = launched;
    },
});

test('the heading says what Bindora suggests, the association it assumes and the keys', async () => {
    const driver = await PageDriver.open(browser);
    const heading = await driver.evaluate(() => {
        const welcome = document.getElementById('welcome');
        const form = document.getElementById('Form1').getBoundingClientRect();
        return {
            title: document.querySelector('#welcome h1').textContent,
            paragraphs: [...welcome.querySelectorAll('p')].map((p) => p.textContent),
            keys: [...welcome.querySelectorAll('kbd')].map((k) => k.textContent),
            above: welcome.getBoundingClientRect().bottom <= form.top,
            outside: !document.getElementById('Form1').contains(welcome),
        };
    });
    assert.deepEqual(heading, {
        title: 'Bindora',
        paragraphs: [
            'From one test injection, Bindora suggests the highest analyte concentration of a 6-point ' +
                'dilution series and the ligand capture level for a KD measurement. The suggestions assume ' +
                'a 180 s association.',
            'Keys: Alt+L the plan\'s dilution factor, Alt+P the table planner. More in the README, part "Using Bindora".',
        ],
        keys: ['Alt+L', 'Alt+P'],
        above: true,
        outside: true,
    });
    // The keys it names are the ones the page answers.
    for (const [key, control] of [
        ['Alt+L', 'planFactor'],
        ['Alt+P', 'planFile'],
    ]) {
        await driver.press(key);
        assert.equal(await driver.focusName(), control, key);
    }
    await driver.close();
});

test('at 1280 x 800 the window and the plan heading are in view without scrolling', async () => {
    const driver = await PageDriver.open(browser, { width: 1280, height: 800 });
    const seen = await driver.evaluate(() => {
        const form = document.getElementById('Form1').getBoundingClientRect();
        const plan = document.getElementById('planHeading').getBoundingClientRect();
        return {
            scrolled: window.scrollY,
            formTop: form.top,
            formBottom: form.bottom,
            formCentre: form.left + form.width / 2,
            planBottom: plan.bottom,
            view: { width: document.documentElement.clientWidth, height: window.innerHeight },
        };
    });
    assert.equal(seen.scrolled, 0);
    assert.ok(seen.formTop >= 0 && seen.formBottom <= seen.view.height, JSON.stringify(seen));
    assert.ok(seen.planBottom <= seen.view.height, JSON.stringify(seen));
    // Centred across the view, up to the pixel the style sheet rounds down to and a scroll bar.
    assert.ok(Math.abs(seen.formCentre - 1280 / 2) <= 10, JSON.stringify(seen));
    await driver.close();
});
