// SPDX-License-Identifier: MIT
// Level: every engine. It exercises the engine's keyboard and focus: tab order, selection on
// focus, caret placement and where the focus lands after a step.
// The keyboard and the focus: tab order both ways round the window and out of it into the page
// below, "Clear all" and "About" run by Enter and Space, select-on-focus by Tab and by mouse, output boxes that place the caret, Enter and Escape
// running nothing, and where the planner puts the focus once it has ended a step.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { clickBelow, pasteRows, settled } from '../lib/lab_table_page.mjs';
import { inputBoxes, outputBoxes, PageDriver } from '../lib/page_driver.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-keyboard-');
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

// After the window's own stops, its labels that run a handler: "Clear all" and "About".
const commands = ['Label11', 'Label5'];

// The first control below the window: the plan's dilution factor ("Copy plan" and "Print plan"
// after it wait for a calculation).
const firstBelow = 'planFactor';

test('Tab goes through the window in its order and on below it; Shift+Tab comes back the same way', async () => {
    const forwards = [...tabOrder.slice(1), 'Option2', ...commands, firstBelow];
    assert.deepEqual(await visit('Tab', forwards.length), forwards);
    // Back into the window at its last stop, through it, and from its first stop round to its last.
    const backwards = [...forwards].reverse().slice(1).concat('Text967', 'Label5');
    assert.deepEqual(await visit('Shift+Tab', backwards.length), backwards);
});

test('below the window Tab and Shift+Tab follow the page', async () => {
    await driver.press('Alt+L');
    assert.equal(await driver.focusName(), firstBelow);
    // The buttons beside the factor wait for a calculation; the stock comes next.
    assert.deepEqual(await visit('Tab', 2), ['planStock', 'planStockUnit']);
    assert.deepEqual(await visit('Shift+Tab', 3), ['planStock', firstBelow, 'Label5']);
});

// Every control a keyboard can reach on the page, named as focusName names the focus: enabled,
// shown, in the sequential order, and of a radio group only its checked button.
function reachableControls() {
    // What a closed details box holds is reached once its summary opens it.
    const shown = (element) =>
        element.getClientRects().length > 0 &&
        !element.closest('[hidden], [inert], details:not([open]) > :not(summary)');
    const named = (element) => element.dataset.control || element.id || element.closest('[id]')?.id || element.tagName;
    return [...document.querySelectorAll('a[href], button, input, select, textarea, summary, [tabindex]')]
        .filter((element) => element.tabIndex >= 0 && !element.disabled && shown(element))
        .filter((element) => element.type !== 'radio' || element.checked)
        .map(named);
}

test('from the first box, Tab reaches every control of the page, and Shift+Tab brings the focus back', async () => {
    await driver.calculate(workedRow('slow_all_in_band').inputs);
    const controls = await driver.evaluate(reachableControls);
    assert.ok(controls.includes('planCopy') && controls.includes('dayExport'), JSON.stringify(controls));
    await driver.click('Text967');
    // One Tab for each control after the first: the focus never leaves the page for the
    // browser's own controls, which would keep it from the next test's page in some browsers.
    const seen = new Set(['Text967', ...(await visit('Tab', controls.length - 1))]);
    const missed = controls.filter((name) => !seen.has(name));
    assert.deepEqual(missed, [], `not reached by Tab: ${missed.join(', ')} (reached: ${[...seen].join(', ')})`);
    // Back from the page below into the window, at its last stop.
    await driver.press('Alt+L');
    assert.deepEqual(await visit('Shift+Tab', 1), ['Label5']);
});

test('the window goes round from its last stop to its first only with nothing to focus below it', async () => {
    await driver.evaluate(() => {
        document.getElementById('belowWindow').hidden = true;
    });
    const forwards = [...tabOrder.slice(1), 'Option2', ...commands, 'Text967'];
    assert.deepEqual(await visit('Tab', forwards.length), forwards);
    assert.deepEqual(await visit('Shift+Tab', 2), ['Label5', 'Label11']);
});

test("the selected option takes the option group's place in the order", async () => {
    await driver.selectClass('Option4');
    await driver.click('Text956');
    assert.deepEqual(await visit('Tab', 4), ['Option4', ...commands, firstBelow]);
    assert.deepEqual(await visit('Shift+Tab', 3), ['Label5', 'Label11', 'Option4']);
});

test('the About picture is in the order while it is shown', async () => {
    await driver.click('Label5');
    // Wherever the click left the focus, going on passes the picture between the option and
    // the page below the window, both ways.
    const seen = await visit('Tab', tabOrder.length + 3);
    const at = seen.indexOf('Option2');
    assert.deepEqual(seen.slice(at, at + 3), ['Option2', 'Picture5', firstBelow], JSON.stringify(seen));
    // Covered by the picture, "Clear all" and "About" are left out of the order while it shows.
    await driver.press('Alt+L');
    assert.deepEqual(await visit('Shift+Tab', 2), ['Picture5', 'Option2']);
});

// "Clear all" and "About" are buttons to the keyboard: Enter runs one as it is pressed, Space
// as it is released; the About picture opened from the keyboard takes the focus, and Enter,
// Space or Escape closes it, the focus back on "About".
test('"Clear all" and "About" are reached after the window and run by Enter and Space', async () => {
    const row = workedRow('slow_all_in_band');
    const emptied = Object.fromEntries(outputBoxes.map((id) => [id, '']));
    for (const key of ['Enter', ' ']) {
        await driver.calculate(row.inputs);
        assert.equal((await driver.texts()).Text956, '187');
        await driver.press('Alt+L');
        assert.deepEqual(await visit('Shift+Tab', 2), ['Label5', 'Label11']);
        await driver.press(key);
        const texts = await driver.texts();
        assert.deepEqual(
            Object.fromEntries(outputBoxes.map((id) => [id, texts[id]])),
            emptied,
            `"Clear all" by ${JSON.stringify(key)}`,
        );
        assert.equal(await driver.focusName(), 'Text967', 'the focus goes to the first box, as after a click');
    }
    const aboutShown = () => driver.evaluate(() => !document.getElementById('Picture5').hidden);
    for (const [open, close] of [
        ['Enter', 'Enter'],
        [' ', ' '],
        ['Enter', 'Escape'],
    ]) {
        await driver.press('Alt+L');
        await driver.press('Shift+Tab');
        assert.equal(await driver.focusName(), 'Label5');
        await driver.press(open);
        assert.equal(await aboutShown(), true, `opened by ${JSON.stringify(open)}`);
        assert.equal(await driver.focusName(), 'Picture5');
        await driver.press(close);
        assert.equal(await aboutShown(), false, `closed by ${JSON.stringify(close)}`);
        assert.equal(await driver.focusName(), 'Label5');
    }
});

// The list's own buttons go with its entries: the focus stays in the list's place, on the line
// that says it is cleared, and Tab goes on below it.
test('after "Clear the list" the focus is on the line that says so, and Tab goes on below', async () => {
    await driver.calculate(workedRow('slow_all_in_band').inputs);
    await driver.evaluate(() => document.getElementById('dayClear').focus());
    assert.equal(await driver.focusName(), 'dayClear');
    await driver.press('Enter');
    await driver.waitFor(() => document.getElementById('dayList').children.length === 0);
    assert.equal(await driver.focusName(), 'dayStatus');
    assert.equal(await driver.text('#dayStatus'), 'The list is cleared.');
    await driver.press('Tab');
    assert.equal(
        await driver.evaluate(() => document.getElementById('planner').contains(document.activeElement)),
        true,
        `Tab from there reaches the planner below: ${await driver.focusName()}`,
    );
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

// Where the focus lands once the planner has ended what the user started: the control that
// started it is hidden or disabled by then.
test('after Plan the focus is on the status line that says how it ended', async () => {
    // A decimal comma makes the page ask before planning: Plan is the user's to press, once the
    // question is answered.
    await pasteRows(driver, 'slope\tresponse\tconcentration\n0,5\t30\t100\n');
    await driver.waitFor(() => !document.getElementById('planCommaOffer').hidden);
    await clickBelow(driver, 'planDecimalComma');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    const handled = await driver.evaluate(() => Number(document.getElementById('planner').dataset.handled));
    await clickBelow(driver, 'planStart');
    await driver.waitFor((n) => Number(document.getElementById('planner').dataset.handled) > n, handled);
    assert.match(await driver.waitFor(settled), /^Planned the pasted rows/);
    assert.equal(await driver.focusName(), 'planMessage');
});

for (const { label, prepare, rows, said } of [
    { label: 'an empty table', rows: '', said: /^empty\.csv: / },
    {
        label: 'a series factor the planner cannot trust',
        prepare: async () => {
            await clickBelow(driver, 'planTableSeries');
            await driver.enter('planTableFactor', '1');
        },
        rows: 'slope,response,concentration\n0.5,30,100\n',
        said: /^table\.csv: .*Nothing was saved\.$/,
    },
]) {
    test(`a refused table leaves the focus on the message: ${label}`, async () => {
        if (prepare) await prepare();
        const name = rows === '' ? 'empty.csv' : 'table.csv';
        await driver.chooseFile('#planFile', scratchFile(name, rows));
        assert.match(await driver.waitFor(settled), said);
        assert.equal(await driver.focusName(), 'planMessage');
    });
}
