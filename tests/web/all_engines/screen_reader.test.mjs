// SPDX-License-Identifier: MIT
// Level: every engine. The roles and names each engine's accessibility tree gives, what axe-core
// finds in its DOM and styles, the focus, where a line is laid out, and the clipboard a copy hands
// the plan to are each engine's own.
// The page for every user, in each engine: the window's groups and radio group by role and
// name, its command labels as buttons, the classes' kd ranges in their descriptions, the
// pipetting table's words in a status region, the focused box's help under the window, the line that says why nothing was computed
// below the window, "Copy plan" from the keyboard onto the clipboard, and axe-core's findings.
import assert from 'node:assert/strict';

import { seriousFindings } from '../lib/axe_check.mjs';
import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let driver;
useBrowser({
    // Tall enough for the plan under the window to be clicked.
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser, { height: 1000 });
    },
    afterEach: () => driver.close(),
});

const slowAllInBand = workedRow('slow_all_in_band');
const concentrationTooHigh = workedRow('concentration_too_high');

test('each frame is a group named by its caption; the option buttons are its radio group', async () => {
    // The two blanks of "Dissociation  Curve" are one in a computed name.
    const groups = [
        ['radiogroup', 'Dissociation Curve', 'Frame1Group'],
        ['group', 'Immobilized ligand', 'Frame2Group'],
        ['group', 'Captured ligand', 'Frame3Group'],
    ];
    for (const [role, name, id] of groups) {
        assert.deepEqual(await driver.findByRole(role, name), [id], `${role} "${name}"`);
    }
    const members = await driver.evaluate(() =>
        Object.fromEntries(
            [...document.querySelectorAll('.group')].map((group) => [
                group.id,
                [...group.querySelectorAll('input')].map((input) => input.dataset.control || input.id),
            ]),
        ),
    );
    assert.deepEqual(members, {
        Frame1Group: ['Option1', 'Option2', 'Option3', 'Option4'],
        Frame2Group: ['Text967', 'Text975', 'Text966', 'Text956'],
        Frame3Group: ['Text976', 'Text957', 'Text965'],
    });
});

// "Clear all" and "About" are buttons named by their captions; each class's option is described
// as its tooltip describes it, with its kd range, which only a mouse would otherwise reach.
test('"Clear all" and "About" are buttons; each class option is described with its kd range', async () => {
    assert.deepEqual(await driver.findByRole('button', 'Clear all'), ['Label11']);
    assert.deepEqual(await driver.findByRole('button', 'About'), ['Label5']);
    const described = await driver.evaluate(() =>
        [...document.querySelectorAll('input[type=radio][name=dissociation]')].map((radio) => [
            radio.dataset.control,
            radio
                .getAttribute('aria-describedby')
                .split(' ')
                .map((id) => document.getElementById(id).textContent)
                .join(' '),
            radio.closest('label').title.trim(),
        ]),
    );
    const ranges = ['(kd < 6e-5/s)', '(6e-5/s < kd < 3e-4/s)', '(3e-4/s < kd <3e-3/s)', '(kd > 3e-3/s)'];
    assert.deepEqual(
        described.map(([option]) => option),
        ['Option1', 'Option2', 'Option3', 'Option4'],
    );
    described.forEach(([option, description, tooltip], i) => {
        assert.ok(description.endsWith(ranges[i]), `${option}: ${description}`);
        assert.equal(description, tooltip, `${option}: the tooltip's words`);
    });
    for (const [option, name] of [
        ['Option1', 'slow'],
        ['Option4', 'wink'],
    ]) {
        assert.deepEqual(await driver.findByRole('radio', name), [option]);
    }
});

// The pipetting table's refusals and warnings are said in a status region as they change.
test("the pipetting table's refusal and warnings are said in a status region", async () => {
    const region = () =>
        driver.evaluate(() => {
            const said = document.getElementById('planPipettingSaid');
            return { role: said.getAttribute('role'), text: said.textContent };
        });
    await driver.calculate(slowAllInBand.inputs);
    await driver.enter('planStock', '10');
    await driver.enter('planVolume', '130');
    await driver.enter('planCapacity', '100');
    await driver.waitFor(() =>
        /more than the tube capacity of 100/.test(document.getElementById('planPipettingSaid').textContent),
    );
    assert.equal((await region()).role, 'status');
    await driver.enter('planVolume', '0');
    await driver.waitFor(() => /^No pipetting table: /.test(document.getElementById('planPipettingSaid').textContent));
});

// A sighted keyboard user sees the focused box's caption, description and unit under the window.
test("the focused box's caption, description and unit show under the window", async () => {
    const plain = {
        Text967: 'Initial binding slope of the tested analyte, in RU/s.',
        Text975: 'Binding response of the tested analyte, in RU.',
        Text956: 'Suggested highest analyte concentration of the 6-point serial dilution, in nM.',
    };
    for (const id of ['Text967', 'Text975', 'Text956']) {
        await driver.click(id);
        const caption = await driver.evaluate(
            (id) => document.getElementById(document.getElementById(id).getAttribute('aria-labelledby')).textContent,
            id,
        );
        assert.equal(await driver.text('#boxHelp'), `${caption}: ${plain[id]}`, id);
    }
});

test('the line that says why a click computed nothing stands below the window, outside it', async () => {
    await driver.click('Label11');
    await driver.click('Command1');
    assert.equal(await driver.evaluate(() => document.getElementById('calcNote').hidden), false, 'the line is shown');
    const where = await driver.box('calcNote');
    assert.ok(where.top >= 400, `below the window: ${JSON.stringify(where)}`);
    assert.equal(
        await driver.evaluate(() => document.getElementById('Form1').contains(document.getElementById('calcNote'))),
        false,
    );
});

test('"Copy plan" puts the plan on the clipboard as text', async () => {
    await driver.calculate(concentrationTooHigh.inputs);
    // What the page hands the clipboard in its copy event (no engine lets a test read the
    // system clipboard of a page opened from a file).
    await driver.evaluate(() => {
        const setData = DataTransfer.prototype.setData;
        DataTransfer.prototype.setData = function (type, data) {
            if (type === 'text/plain') window.bindoraTestCopied = data;
            return setData.call(this, type, data);
        };
    });
    // Reached from the keyboard too: Alt+L, then Tab.
    await driver.press('Alt+L');
    assert.equal(await driver.focusName(), 'planFactor');
    await driver.press('Tab');
    assert.equal(await driver.focusName(), 'planCopy');
    await driver.click('planCopy');
    const copied = await driver.waitFor(() => window.bindoraTestCopied);
    const lines = copied.trimEnd().split('\n');
    assert.equal(lines[0], 'Bindora dilution plan');
    assert.match(lines[1], /^date: \d{4}-\d{2}-\d{2} \d{2}:\d{2} [+-]\d{2}:\d{2}$/);
    // The moment it names is this engine's clock and offset from UTC, to the minute.
    const [day, clock, offset] = lines[1].replace(/^date: /, '').split(' ');
    const named = Date.parse(`${day}T${clock}:00${offset}`);
    const now = await driver.evaluate(() => Date.now());
    assert.ok(Math.abs(now - named) < 3 * 60000, `${lines[1]} is about now`);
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
    assert.equal(await driver.text('#planCopied'), 'Plan copied.');
});

test("axe-core finds nothing serious beyond the window's own colours", async (t) => {
    const states = [
        ['at start', async () => {}],
        ['with both results in band', () => driver.calculate(slowAllInBand.inputs)],
        ['with a flagged result and a plan', () => driver.calculate(concentrationTooHigh.inputs)],
        [
            'after a click that computed nothing',
            async () => {
                await driver.enter('Text966', '0,2');
                await driver.click('Command1');
            },
        ],
        ['with a refused factor', () => driver.enter('planFactor', '1')],
    ];
    for (const [state, reach] of states) {
        await reach();
        const { findings, excepted } = await seriousFindings(driver);
        t.diagnostic(`${state}: excepted ${excepted.join(', ') || 'none'}`);
        assert.deepEqual(findings, [], state);
    }
});
