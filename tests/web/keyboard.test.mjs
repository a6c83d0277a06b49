// SPDX-License-Identifier: MIT
// The keyboard and the focus: tab order both ways round, select-on-focus by Tab and by mouse,
// output boxes that place the caret, and Enter and Escape running nothing.
import assert from 'node:assert/strict';

import { test, useBrowser } from './lib/browser_fixture.mjs';
import { inputBoxes, outputBoxes, PageDriver } from './lib/page_driver.mjs';

let driver;
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

const tabOrder = [
    'Text967',
    'Text975',
    'Text966',
    'Text976',
    'Text957',
    'Command1',
    'Picture1',
    'Picture2',
    'Picture3',
    'Picture4',
    'Text965',
    'Text956',
];

async function visit(key, steps) {
    const visited = [];
    for (let i = 0; i < steps; ++i) {
        await driver.press(key);
        visited.push(await driver.focusName());
    }
    return visited;
}

test('Tab goes round the window back to the first box; Shift+Tab goes round the other way', async () => {
    const forwards = [...tabOrder.slice(1), 'Option2', 'Text967'];
    assert.deepEqual(await visit('Tab', forwards.length), forwards);
    const backwards = [...forwards].reverse().slice(1).concat('Text967');
    assert.deepEqual(await visit('Shift+Tab', backwards.length), backwards);
});

test("the selected option takes the option group's place in the order", async () => {
    await driver.selectClass('Option4');
    await driver.click('Text956');
    assert.deepEqual(await visit('Tab', 2), ['Option4', 'Text967']);
});

test('the About picture is in the order while it is shown', async () => {
    await driver.click('Label5');
    // Wherever the click left the focus, going round passes the picture between the option
    // and the first box.
    const seen = await visit('Tab', 2 * (tabOrder.length + 2));
    const at = seen.indexOf('Option2');
    assert.deepEqual(seen.slice(at, at + 3), ['Option2', 'Picture5', 'Text967'], JSON.stringify(seen));
});

test('Tab and Shift+Tab select the whole text of an input box; typing replaces it', async () => {
    for (const name of inputBoxes) await driver.enter(name, '12.5');
    await driver.click('Text967');
    for (const name of inputBoxes.slice(1)) {
        await driver.press('Tab');
        assert.equal(await driver.focusName(), name);
        assert.deepEqual(await driver.selection(name), { start: 0, length: 4 }, name);
    }
    await driver.press('Shift+Tab');
    assert.deepEqual(await driver.selection('Text976'), { start: 0, length: 4 });
    await driver.type('3');
    assert.equal((await driver.texts()).Text976, '3');
});

test('a click into an input box selects its whole text, wherever it lands', async () => {
    for (const name of inputBoxes) {
        await driver.enter(name, 'no number');
        await driver.click('Text956'); // away, so the next click brings the focus back
        await driver.click(name, { x: 20, y: 16 });
        assert.equal(await driver.focusName(), name);
        assert.deepEqual(await driver.selection(name), { start: 0, length: 9 }, name);
    }
    // Leaving a box leaves its text alone.
    assert.equal((await driver.texts()).Text957, 'no number');
});

test('typing after a click into a filled input box replaces its text', async () => {
    for (const name of inputBoxes) {
        await driver.enter(name, '12.5');
        await driver.click('Text956');
        await driver.click(name, { x: 30, y: 16 });
        await driver.type('3');
    }
    const texts = await driver.texts();
    assert.deepEqual(
        inputBoxes.map((name) => texts[name]),
        inputBoxes.map(() => '3'),
    );
});

test('a click into an output box places the caret without selecting', async () => {
    for (const name of outputBoxes) {
        await driver.enter(name, '12345');
        await driver.click('Text967');
        await driver.click(name, { x: 4, y: 16 });
        assert.equal(await driver.focusName(), name);
        assert.equal((await driver.selection(name)).length, 0, name);
    }
});

test('Enter and Escape in any box run nothing', async () => {
    const worked = ['0.2', '40', '100', '100', '200'];
    for (const [i, name] of inputBoxes.entries()) await driver.enter(name, worked[i]);
    const before = await driver.state();
    for (const name of [...inputBoxes, ...outputBoxes]) {
        await driver.click(name);
        await driver.press('Enter');
        await driver.press('Escape');
    }
    assert.deepEqual(await driver.state(), before);
});
