// SPDX-License-Identifier: MIT
// Level: every engine. It exercises start-up: the title, the autofocus, the icon, the centring
// and no request leaving the page, as each engine opens it.
// The page as it opens: the window's caption and icon, empty boxes, "mild" selected, the
// message line empty, the About picture hidden, the focus in the first box.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { allBoxes, PageDriver, strayRequests } from '../lib/page_driver.mjs';

let browser;
useBrowser({
    launched: (launched) => {
        browser = launched;
    },
});

test('opens as the window does', async () => {
    const driver = await PageDriver.open(browser);
    assert.equal(await driver.title(), 'Bindora (v1.01 was designed for 180 s association)');
    const state = await driver.state();
    assert.deepEqual(state, {
        texts: Object.fromEntries(allBoxes.map((id) => [id, ''])),
        message: '',
        selectedClass: 'Option2',
        aboutShown: false,
    });
    assert.equal(await driver.focusName(), 'Text967');
    assert.deepEqual(await driver.selection('Text967'), { start: 0, length: 0 });
    assert.deepEqual(await strayRequests(driver), []);
    await driver.close();
});

test('exactly one option, of one group, with the class values in test order', async () => {
    const driver = await PageDriver.open(browser);
    const radios = await driver.evaluate(() =>
        [...document.querySelectorAll('#Form1 input[type=radio]')].map((r) => [
            r.dataset.control,
            r.name,
            r.value,
            r.checked,
        ]),
    );
    assert.deepEqual(radios, [
        ['Option1', 'dissociation', 'slow', false],
        ['Option2', 'dissociation', 'mild', true],
        ['Option3', 'dissociation', 'fast', false],
        ['Option4', 'dissociation', 'wink', false],
    ]);
    // The page's other radio buttons are the planner's question, of a group of its own, with
    // neither answer chosen.
    assert.deepEqual(
        await driver.evaluate(() =>
            [...document.querySelectorAll('input[type=radio]')]
                .filter((r) => !document.getElementById('Form1').contains(r))
                .map((r) => [r.name, r.checked]),
        ),
        [
            ['planDecimalComma', false],
            ['planDecimalComma', false],
        ],
    );
    await driver.close();
});

test('the window area is centred in a larger page, the planner below it, the icon inside the page', async () => {
    for (const [width, height] of [
        [800, 640],
        [1280, 900],
    ]) {
        const driver = await PageDriver.open(browser, { width, height });
        const form = await driver.evaluate(() => {
            const r = document.getElementById('Form1').getBoundingClientRect();
            return { left: r.left, top: r.top, width: r.width, height: r.height };
        });
        assert.equal(form.width, 493);
        assert.equal(form.height, 400);
        assert.ok(Math.abs(form.left - (width - 493) / 2) <= 0.5, `left ${form.left} in ${width}`);
        assert.ok(form.top >= 0 && form.top + form.height <= height, `top ${form.top} in ${height}`);
        const icons = await driver.evaluate(() =>
            [...document.querySelectorAll('link[rel~=icon]')].map((link) => link.href.slice(0, 5)),
        );
        assert.ok(icons.length > 0 && icons.every((href) => href === 'data:'), JSON.stringify(icons));
        // "Plan a table" lies below the window area, not over it.
        const planTop = await driver.evaluate(() => document.getElementById('planFile').getBoundingClientRect().top);
        assert.ok(planTop >= form.top + form.height, `planner at ${planTop}`);
        await driver.close();
    }
});
