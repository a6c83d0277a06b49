// SPDX-License-Identifier: MIT
// Level: Chromium. The page wires the module's words into descriptions, the announcement, the
// line under the window and the plan, the same script in every engine; the accessibility tree
// is read through Chromium's own protocol.
// The page for every user: what a screen reader gets (each box's description, what the
// calculation judged, the accessibility tree, one announcement per calculation), why a click
// computed nothing, and the serial dilution of the suggestion with each result's check, drawn.
// The words themselves are the module's, checked in node (spoken_plan); roles, names, focus,
// layout, the clipboard and axe-core in every engine (screen_reader).
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { copiedPlan } from '../lib/copied_plan.mjs';
import { PageDriver, red } from '../lib/page_driver.mjs';
import { printed } from '../lib/printed_sheet.mjs';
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
    const increase = 'Please increase analyte concentration and retest.';
    const earlier = 'Its colours are left from before this calculation.';
    const onEdge = `Not judged by this calculation: on its band's edge. ${earlier}`;
    const noCapture = `Not judged by this calculation: it needs a positive expected max signal and tested capture level. ${earlier}`;
    const cases = [
        [concentrationTooHigh, { Text956: [`Flagged: above its band. ${increase}`, true] }],
        // On the band's edge the result keeps the red an earlier calculation gave it, but this
        // one did not flag it.
        [onTheBandEdge, { Text956: [onEdge, false], Text965: [noCapture, false] }],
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

test('a screen reader meets the window band by band, with units and flags', async (t) => {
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
        // Each class described as its tooltip describes it, with its kd range.
        'radio "slow" checked (Analyte does not dissociate from the surface, the dissociation curve is flat. (kd < 6e-5/s))',
        'radio "mild" (Mild dissociation curve, neither too fast nor too slow, most commonly seen. (6e-5/s < kd < 3e-4/s))',
        'radio "fast" (Analyte dissociates fast. However, regeneration is still needed. (3e-4/s < kd <3e-3/s))',
        'radio "wink" (Analyte dissociates so rapidly that regeneration is generally not required. (kd > 3e-3/s))',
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
        'button "Clear all"',
        'button "Calculate"',
        'button "About"',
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
        texts.indexOf('button "Clear all"') > at('Please increase analyte concentration and retest.'),
        '"Clear all" after the advice',
    );
    assert.ok(texts.indexOf('button "About"') > texts.indexOf('button "Calculate"'), '"About" after "Calculate"');
});

test('after every calculation the two results and the advice are announced once', async () => {
    await driver.evaluate(recordAnnouncements);
    const cases = [
        [slowAllInBand, 'Max conc 187 nM, in band. Capture level 800 RU, in band.'],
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

const keptLine = 'The plan below is of the last calculation that computed, whose results the window still shows.';
const kept = () =>
    driver.evaluate(() => {
        const line = document.getElementById('planKept');
        return line.hidden ? null : line.textContent;
    });

test('a click that computes nothing says why under the window; a decimal comma is named', async () => {
    await driver.evaluate(recordAnnouncements);
    const notNew = "The window's results are not new.";
    const cases = [
        ['Text967', '', `Not calculated: initial slope is empty. ${notNew}`],
        ['Text966', '2,5', 'Note: concentration "2,5" was read as 2: a point is the decimal mark (2.5).'],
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
            assert.equal(announced, `${why} ${keptLine}`, `${box} "${text}": announced`);
            // The window keeps what it showed, and the plan of those results stays, marked.
            assert.deepEqual({ ...(await driver.texts()), [box]: before[box] }, before);
            assert.equal((await plan()).shown, true);
            assert.equal(await kept(), keptLine);
        }
    }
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
        [
            concentrationTooHigh,
            '2',
            ['366', '183', '91.5', '45.8', '22.9', '11.4'],
            [
                `Max conc 366 nM: too high; the uncorrected suggestion 284 nM is 2.84 times the tested 100 nM; ${concentrationBand}`,
                `Capture level 426 RU: in band; the suggested level 426 RU is 2.13 times the tested 200 RU; ${levelBand}`,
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
    const refusals = [['1,5', 'Not a factor: a point is the decimal mark (1.5).']];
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

// A click that computes nothing leaves the window's results, and the page keeps their plan on the
// screen, in the copy and on the sheet, with the line that says whose it is; the next calculation
// that computes takes the line away, and "Clear all" the plan.
test('a click that computes nothing keeps the plan of the results the window still shows', async () => {
    await driver.calculate(concentrationTooHigh.inputs);
    const computed = await plan();
    const copied = (await copiedPlan(driver)).slice(2);
    assert.equal(await kept(), null, 'no line over a plan of its own');
    await driver.enter('Text966', '');
    await driver.click('Command1');
    await driver.waitFor(() => !document.getElementById('planKept').hidden);
    assert.deepEqual(await plan(), computed);
    assert.equal(await kept(), keptLine);
    assert.deepEqual((await copiedPlan(driver)).slice(2), copied);
    // The line stands above the plan, under its heading.
    const order = await driver.evaluate(() =>
        ['calcNote', 'planHeading', 'planKept', 'planBody'].map(
            (id) => document.getElementById(id).getBoundingClientRect().top,
        ),
    );
    assert.deepEqual(
        [...order].sort((a, b) => a - b),
        order,
    );
    // A changed factor makes it again, still marked.
    await driver.enter('planFactor', '3');
    assert.equal(await kept(), keptLine);
    assert.equal((await plan()).series[1], '122 nM');

    await driver.calculate(slowAllInBand.inputs);
    assert.equal(await kept(), null, 'gone at the next calculation that computes');
    await driver.click('Label11');
    await driver.click('Command1');
    await driver.waitFor(() => !document.getElementById('calcNote').hidden);
    assert.deepEqual([(await plan()).shown, await kept()], [false, null], 'nothing kept after "Clear all"');
});

// What the window left unread of each box stands in the plan on the screen, as text, and in the
// copy and on the printed sheet.
test('the plan says what the window left unread of each box', async () => {
    const unreadShown = () =>
        driver.evaluate(() => {
            const list = document.getElementById('planUnread');
            return {
                hidden: list.hidden,
                lines: [...list.children].map((item) => item.textContent),
                markup: list.querySelectorAll('b').length,
            };
        });
    await driver.calculate(slowAllInBand.inputs);
    assert.deepEqual(await unreadShown(), { hidden: true, lines: [], markup: 0 });
    await driver.calculate({ ...slowAllInBand.inputs, concentration: '100 µM', testedCapture: '200 <b>RU</b>' });
    const lines = [
        'concentration "100 µM": read as 100 nM, the rest is not read',
        'tested capture level "200 <b>RU</b>": read as 200 RU, the rest is not read',
    ];
    assert.deepEqual(await unreadShown(), { hidden: false, lines, markup: 0 });
    assert.equal((await driver.texts()).Text956, '187', 'the window read the numbers alone');
    const copied = await copiedPlan(driver);
    for (const line of lines) assert.ok(copied.includes(line), `copied: ${line}`);
    const paper = await printed(driver);
    assert.ok(paper.words.includes('concentration "100 µM" read as 100 nM, the rest is not read'), paper.words);
    assert.ok(paper.words.includes('tested capture level "200 <b>RU</b>" read as 200 RU'), paper.words);
    await driver.calculate(slowAllInBand.inputs);
    assert.deepEqual(await unreadShown(), { hidden: true, lines: [], markup: 0 });
});
