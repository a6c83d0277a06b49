// SPDX-License-Identifier: MIT
// The page for every user: what a screen reader gets (groups, names, units, what the
// calculation judged, one announcement per calculation), why a click computed nothing, the
// serial dilution of the suggestion, each result's check and basis, copying it, and axe-core's
// findings.
import assert from 'node:assert/strict';

import { seriousFindings } from '../lib/axe_check.mjs';
import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { engine, PageDriver, red } from '../lib/page_driver.mjs';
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
const bothTooLow = workedRow('both_too_low');
const outOfRange = workedRow('out_of_dynamic_range');
const noCaptureData = workedRow('no_capture_data');
const onTheBandEdge = workedRow('on_the_band_edge');

// Every text the announcement region was given since the page opened, in order.
const recordAnnouncements = () => {
    const region = document.getElementById('announcement');
    window.bindoraTestSaid = [];
    new MutationObserver(() => {
        if (region.textContent) window.bindoraTestSaid.push(region.textContent);
    }).observe(region, { childList: true, characterData: true, subtree: true });
};
const said = () => driver.evaluate(() => window.bindoraTestSaid);
async function nextAnnouncement(count) {
    await driver.waitFor((n) => window.bindoraTestSaid.length >= n, count);
    return (await said())[count - 1];
}

// What a box's description says: the texts of its aria-describedby elements.
const descriptions = () =>
    driver.evaluate(() =>
        Object.fromEntries(
            ['Text967', 'Text975', 'Text966', 'Text976', 'Text957', 'Text956', 'Text965'].map((id) => {
                const box = document.getElementById(id);
                const text = box
                    .getAttribute('aria-describedby')
                    .split(' ')
                    .map((ref) => document.getElementById(ref).textContent)
                    .filter(Boolean)
                    .join(' ');
                return [id, { description: text, invalid: box.getAttribute('aria-invalid') === 'true' }];
            }),
        ),
    );

const plan = () =>
    driver.evaluate(() => ({
        series: [...document.querySelectorAll('#planSeries li')].map((li) => li.textContent),
        shown: !document.getElementById('planBody').hidden,
        empty: document.getElementById('planEmpty').hidden ? null : document.getElementById('planEmpty').textContent,
        checks: [...document.querySelectorAll('#planChecks li')].map((li) => li.textContent),
        factorNote: document.getElementById('planFactorNote').textContent,
        factorInvalid: document.getElementById('planFactor').getAttribute('aria-invalid') === 'true',
        canCopy: !document.getElementById('planCopy').disabled,
        canPrint: !document.getElementById('planPrint').disabled,
    }));

const note = () =>
    driver.evaluate(() => {
        const line = document.getElementById('calcNote');
        return line.hidden ? null : line.textContent;
    });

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

test('each box is described with its unit; a result says what this calculation judged of it, with the advice when flagged', async () => {
    const plain = {
        Text967: 'Initial binding slope of the tested analyte, in RU/s.',
        Text975: 'Binding response of the tested analyte, in RU.',
        Text966: 'Concentration of the tested analyte, in nM.',
        Text976: 'Expected binding response of the highest analyte concentration, in RU.',
        Text957: 'Capture level of the tested ligand, in RU.',
        Text956: 'Suggested highest analyte concentration of the 6-point serial dilution, in nM.',
        Text965: 'Suggested ligand capture level, in RU.',
    };
    // judged: {box: [words after the plain description, aria-invalid]}
    const expect = (judged) =>
        Object.fromEntries(
            Object.entries(plain).map(([id, text]) => [
                id,
                judged[id]
                    ? { description: `${text} ${judged[id][0]}`, invalid: judged[id][1] }
                    : { description: text, invalid: false },
            ]),
        );
    assert.deepEqual(await descriptions(), expect({}), 'at start');
    // A sighted keyboard user sees the focused box's caption, description and unit under the window.
    for (const id of ['Text967', 'Text975', 'Text956']) {
        await driver.click(id);
        const caption = await driver.evaluate(
            (id) => document.getElementById(document.getElementById(id).getAttribute('aria-labelledby')).textContent,
            id,
        );
        assert.equal(await driver.text('#boxHelp'), `${caption}: ${plain[id]}`, id);
    }
    const increase = 'Please increase analyte concentration and retest.';
    const decrease = 'Please decrease analyte concentration and retest.';
    const earlier = 'Its colours are left from before this calculation.';
    const onEdge = `Not judged by this calculation: on its band's edge. ${earlier}`;
    const noCapture = `Not judged by this calculation: it needs a positive expected max signal and tested capture level. ${earlier}`;
    const cases = [
        [concentrationTooHigh, { Text956: [`Flagged: above its band. ${increase}`, true] }],
        // On the band's edge the result keeps the red an earlier calculation gave it, but this
        // one did not flag it.
        [onTheBandEdge, { Text956: [onEdge, false], Text965: [noCapture, false] }],
        [
            bothTooLow,
            {
                Text956: [`Flagged: below its band. ${decrease}`, true],
                Text965: [`Flagged: below its band. ${decrease}`, true],
            },
        ],
        [slowAllInBand, {}],
    ];
    for (const [row, judged] of cases) {
        await driver.calculate(row.inputs);
        assert.deepEqual(await descriptions(), expect(judged), row.label);
        if (judged.Text956)
            assert.equal((await driver.coloursOf('Text956')).back, red, `${row.label}: the window's red stays`);
    }
    await driver.calculate(bothTooLow.inputs);
    await driver.click('Label11');
    assert.deepEqual(await descriptions(), expect({}), 'after "Clear all"');
});

test(
    'a screen reader meets the window band by band, with units and flags',
    { skip: engine !== 'chromium' && 'the accessibility tree is read in Chromium' },
    async (t) => {
        await driver.calculate(concentrationTooHigh.inputs);
        const tree = await driver.accessibilityTree();
        const shown = new Set([
            'radiogroup',
            'group',
            'radio',
            'image',
            'textbox',
            'button',
            'note',
            'StaticText',
            'heading',
            'status',
            'listitem',
        ]);
        const lines = [];
        const walk = (node, depth) => {
            const line = shown.has(node.role) && (node.name || node.role === 'textbox');
            if (line) {
                lines.push(
                    '  '.repeat(depth) +
                        [
                            node.role,
                            JSON.stringify(node.name ?? ''),
                            node.value !== undefined && node.value !== '' ? `value ${node.value}` : '',
                            node.checked === true ? 'checked' : '',
                            node.invalid && node.invalid !== 'false' ? 'invalid' : '',
                            node.description ? `(${node.description})` : '',
                        ]
                            .filter(Boolean)
                            .join(' '),
                );
            }
            for (const child of node.children || []) walk(child, depth + (line || shown.has(node.role) ? 1 : 0));
        };
        walk(tree, 0);
        t.diagnostic('accessibility tree after concentration_too_high, in reading order:');
        for (const line of lines) t.diagnostic(line);
        // The heading and the window's part, in order (texts that merely repeat a name left out).
        const window = lines.map((l) => l.trim()).filter((l) => !l.startsWith('StaticText'));
        const expected = [
            'radiogroup "Dissociation Curve"',
            'radio "slow" checked',
            'radio "mild"',
            'radio "fast"',
            'radio "wink"',
            'image "slow curve" (Typical dissociation curve of the class slow)',
            'image "mild curve" (Typical dissociation curve of the class mild)',
            'image "fast curve" (Typical dissociation curve of the class fast)',
            'image "wink curve" (Typical dissociation curve of the class wink)',
            'group "Immobilized ligand"',
            'textbox "initial slope" value 0.2 (Initial binding slope of the tested analyte, in RU/s.)',
            'textbox "response" value 40 (Binding response of the tested analyte, in RU.)',
            'textbox "concentration" value 100 (Concentration of the tested analyte, in nM.)',
            'textbox "Max conc (nM)" value 366 invalid (Suggested highest analyte concentration of the 6-point serial dilution, in nM. Flagged: above its band. Please increase analyte concentration and retest.)',
            'group "Captured ligand"',
            'textbox "expected max signal" value 100 (Expected binding response of the highest analyte concentration, in RU.)',
            'textbox "tested capture level" value 200 (Capture level of the tested ligand, in RU.)',
            'textbox "Capture level (RU)" value 426 (Suggested ligand capture level, in RU.)',
            'note "Advice message"',
            'button "Calculate"',
        ];
        // The page's heading above the window comes first, then the window.
        assert.deepEqual(window.slice(0, expected.length + 1), ['heading "Bindora"', ...expected]);
        // The advice line, "Clear all" and "About" are read where they stand, after the boxes.
        const texts = lines.map((l) => l.trim());
        const at = (text) => texts.indexOf(`StaticText ${JSON.stringify(text)}`);
        assert.ok(
            at('Please increase analyte concentration and retest.') > texts.indexOf(expected[17]),
            'advice after the boxes',
        );
        assert.ok(
            at('Clear all') > at('Please increase analyte concentration and retest.'),
            '"Clear all" after the advice',
        );
        assert.ok(at('About') > texts.indexOf('button "Calculate"'), '"About" after "Calculate"');
    },
);

test('after every calculation the two results and the advice are announced once', async () => {
    await driver.evaluate(recordAnnouncements);
    const cases = [
        [slowAllInBand, 'Max conc 187 nM, in band. Capture level 800 RU, in band.'],
        [
            concentrationTooHigh,
            'Max conc 366 nM, above its band, flagged. Capture level 426 RU, in band. Please increase analyte concentration and retest.',
        ],
        [noCaptureData, 'Max conc 50 nM, in band. Capture level: none.'],
        [
            outOfRange,
            'Max conc 4 nM, below its band, flagged. Capture level 0 RU, below its band, flagged. Out of dynamic range, please retest.',
        ],
        // The same words again, for the same calculation once more.
        [
            outOfRange,
            'Max conc 4 nM, below its band, flagged. Capture level 0 RU, below its band, flagged. Out of dynamic range, please retest.',
        ],
    ];
    let count = 0;
    for (const [row, words] of cases) {
        await driver.calculate(row.inputs);
        assert.equal(await nextAnnouncement(++count), words, row.label);
    }
    // The page counts a calculation as handled once its words are said: after the last one's,
    // nothing more is to come of any of them.
    await driver.waitFor((n) => Number(document.getElementById('announcement').dataset.handled) >= n, cases.length);
    assert.equal((await said()).length, cases.length, 'once per calculation');
    assert.deepEqual(
        await driver.evaluate(() => document.getElementById('Label13').getAttribute('aria-live')),
        null,
        'the advice line itself is not live: it would be said twice',
    );
});

test('a click that computes nothing says why under the window; a decimal comma is named', async () => {
    await driver.evaluate(recordAnnouncements);
    const notNew = "The window's results are not new.";
    const cases = [
        ['Text967', '', `Not calculated: initial slope is empty. ${notNew}`],
        ['Text975', '0', `Not calculated: response ("0") reads as 0. ${notNew}`],
        ['Text966', 'abc', `Not calculated: concentration ("abc") is not a number. ${notNew}`],
        [
            'Text966',
            '0,2',
            `Not calculated: concentration ("0,2") reads as 0: a point is the decimal mark (0.2). ${notNew}`,
        ],
        ['Text966', '2,5', 'Note: concentration "2,5" was read as 2: a point is the decimal mark (2.5).'],
        ['Text957', '2,5', 'Note: tested capture level "2,5" was read as 2: a point is the decimal mark (2.5).'],
    ];
    let count = 0;
    for (const [box, text, why] of cases) {
        await driver.calculate(slowAllInBand.inputs);
        await nextAnnouncement(++count);
        assert.equal(await note(), null, `${box} "${text}": no note after a clean calculation`);
        const before = await driver.texts();
        await driver.enter(box, text);
        await driver.click('Command1');
        assert.equal(await note(), why, `${box} "${text}"`);
        const announced = await nextAnnouncement(++count);
        const computed = why.startsWith('Note');
        if (computed) {
            assert.ok(announced.endsWith(why), `${box} "${text}": announced with the results`);
            assert.equal((await plan()).shown, true);
        } else {
            assert.equal(announced, why, `${box} "${text}": announced`);
            // The window keeps what it showed; the plan of the earlier results goes.
            assert.deepEqual({ ...(await driver.texts()), [box]: before[box] }, before);
            assert.equal((await plan()).shown, false);
        }
    }
    // All the required inputs that read as 0, and the line below the window, outside it.
    await driver.click('Label11');
    await driver.click('Command1');
    assert.equal(
        await note(),
        `Not calculated: initial slope is empty; response is empty; concentration is empty. ${notNew}`,
    );
    const where = await driver.box('calcNote');
    assert.ok(where.top >= 400, `below the window: ${JSON.stringify(where)}`);
    assert.equal(
        await driver.evaluate(() => document.getElementById('Form1').contains(document.getElementById('calcNote'))),
        false,
    );
    await driver.calculate(slowAllInBand.inputs);
    assert.equal(await note(), null, 'gone at the next calculation that needs none');
});

test("the plan: a 6-point serial dilution of the suggestion, and each result's check with its basis", async () => {
    assert.deepEqual(await plan(), {
        series: [],
        shown: false,
        empty: 'Calculate to see the serial dilution of the suggestion.',
        checks: [],
        factorNote: 'at least 1.5',
        factorInvalid: false,
        canCopy: false,
        canPrint: false,
    });
    const concentrationBand = 'in band: more than 0.5 and less than 2 times.';
    const levelBand = 'in band: more than 0.2 and less than 5 times.';
    const inBandChecks = [
        `Max conc 187 nM: in band; the uncorrected suggestion 118 nM is 1.18 times the tested 100 nM; ${concentrationBand}`,
        `Capture level 800 RU: in band; the suggested level 800 RU is 4.00 times the tested 200 RU; ${levelBand}`,
    ];
    const cases = [
        [slowAllInBand, '2', ['187', '93.5', '46.8', '23.4', '11.7', '5.84'], inBandChecks],
        [slowAllInBand, '3', ['187', '62.3', '20.8', '6.93', '2.31', '0.770'], inBandChecks],
        [slowAllInBand, '1.5', ['187', '125', '83.1', '55.4', '36.9', '24.6'], inBandChecks],
        [slowAllInBand, '10', ['187', '18.7', '1.87', '0.187', '0.0187', '0.00187'], inBandChecks],
        [
            concentrationTooHigh,
            '2',
            ['366', '183', '91.5', '45.8', '22.9', '11.4'],
            [
                `Max conc 366 nM: too high; the uncorrected suggestion 284 nM is 2.84 times the tested 100 nM; ${concentrationBand}`,
                `Capture level 426 RU: in band; the suggested level 426 RU is 2.13 times the tested 200 RU; ${levelBand}`,
            ],
        ],
        [
            bothTooLow,
            '2',
            ['2', '1.00', '0.500', '0.250', '0.125', '0.0625'],
            [
                `Max conc 2 nM: too low; the uncorrected suggestion 2 nM is 0.200 times the tested 10 nM; ${concentrationBand}`,
                `Capture level 0 RU: too low; the suggested level 0 RU is 0 times the tested 150 RU; ${levelBand}`,
            ],
        ],
        [
            noCaptureData,
            '2',
            ['50', '25.0', '12.5', '6.25', '3.13', '1.56'],
            [
                `Max conc 50 nM: in band; the uncorrected suggestion 50 nM is 1.00 times the tested 50 nM; ${concentrationBand}`,
                'Capture level: none suggested; it needs a positive expected max signal and tested capture level.',
            ],
        ],
    ];
    for (const [row, factor, series, checks] of cases) {
        await driver.enter('planFactor', factor);
        await driver.calculate(row.inputs);
        const shown = await plan();
        assert.deepEqual(
            shown,
            {
                series: series.map((c) => `${c} nM`),
                shown: true,
                empty: null,
                checks,
                factorNote: 'at least 1.5',
                factorInvalid: false,
                canCopy: true,
                canPrint: true,
            },
            `${row.label}, factor ${factor}`,
        );
    }
    // A changed factor redraws the plan at once; a refused one empties the series and says why.
    await driver.calculate(slowAllInBand.inputs);
    const refusals = [
        ['1.4', 'Not a factor: it must be at least 1.5, so that neighbouring concentrations differ.'],
        ['1,5', 'Not a factor: a point is the decimal mark (1.5).'],
        ['abc', 'Not a factor: it must be at least 1.5, so that neighbouring concentrations differ.'],
        ['', 'Not a factor: it must be at least 1.5, so that neighbouring concentrations differ.'],
    ];
    for (const [factor, why] of refusals) {
        await driver.enter('planFactor', factor);
        const shown = await plan();
        assert.deepEqual(
            [shown.series, shown.empty, shown.checks, shown.factorNote, shown.factorInvalid],
            [[], `No serial dilution: ${why}`, inBandChecks, why, true],
            `factor "${factor}"`,
        );
    }
    await driver.enter('planFactor', '4');
    assert.deepEqual(
        (await plan()).series,
        ['187', '46.8', '11.7', '2.92', '0.730', '0.183'].map((c) => `${c} nM`),
    );
    await driver.click('Label11');
    assert.equal((await plan()).shown, false, 'no suggestion after "Clear all": no plan');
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
