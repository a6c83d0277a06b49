// SPDX-License-Identifier: MIT
// Level: Chromium. The page draws the module's judgement of each result into the descriptions,
// the announcement, the line under the window and the sheet, the same script in every engine;
// the sheet is printed to paper the way Chromium prints.
// What the page says of a result is what the last calculation judged of it, not what the
// window's colours suggest: a result flagged by one calculation keeps its red in the window
// when the next one does not judge it (its ratio exactly on its band's edge, or no capture data
// for the capture level), and then its description, accessible state, announcement, line under
// the window and printed sheet all say "not judged", with the numbers behind it. The module's
// words for it, and the plan copied as text, are checked in node (spoken_plan).
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { alertColours, PageDriver, typedInputs } from '../lib/page_driver.mjs';
import { printed } from '../lib/printed_sheet.mjs';

let driver;
useBrowser({
    // Tall enough for the plan under the window to be clicked.
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser, { height: 1000 });
    },
    afterEach: () => driver.close(),
});

const concentrationBand = 'in band: more than 0.5 and less than 2 times';
const earlier = 'Its colours are left from before this calculation.';

// A calculation that flags a result, then one that leaves that result unjudged: how the page
// speaks of the result after the second.
const sequences = [
    {
        label: "a flagged concentration, then one whose suggestion lies exactly on its band's edge",
        // Max conc 366 nM, too high.
        flagging: typedInputs('Option1', '0.2', '40', '100', '100', '200'),
        flaggedWords: 'Flagged: above its band. Please increase analyte concentration and retest.',
        // The uncorrected suggestion 5 nM is exactly half the tested 10 nM.
        unjudging: typedInputs('Option1', '2.415', '73.0', '10', '100', '100'),
        box: 'Text956',
        value: '6',
        description: `Not judged by this calculation: on its band's edge. ${earlier}`,
        heard:
            "Max conc 6 nM, not judged, on its band's edge; its colours are left from before this calculation. " +
            'Capture level 150 RU, in band.',
        line:
            "Max conc 6 nM: not judged: on its band's edge; the uncorrected suggestion 5 nM is exactly 0.5 times " +
            `the tested 10 nM; ${concentrationBand}.`,
        sheet: [
            ['Max conc (nM)', '6 nM', "not judged: on its band's edge"],
            [`the uncorrected suggestion 5 nM is exactly 0.5 times the tested 10 nM; ${concentrationBand}`],
        ],
        printedWords: [
            "Max conc (nM) 6 nM not judged: on its band's edge",
            `the uncorrected suggestion 5 nM is exactly 0.5 times the tested 10 nM; ${concentrationBand}`,
            'advice none',
        ],
    },
    {
        label: 'a flagged capture level, then a calculation without capture data',
        // Both results too low: out of the dynamic range.
        flagging: typedInputs('Option4', '5', '10', '100', '100', '200'),
        flaggedWords: 'Flagged: below its band. Out of dynamic range, please retest.',
        unjudging: typedInputs('Option4', '0.5', '30', '100', '', ''),
        box: 'Text965',
        value: '',
        description: `Not judged by this calculation: it needs a positive expected max signal and tested capture level. ${earlier}`,
        heard: 'Max conc 131 nM, in band. Capture level: none.',
        line: 'Capture level: none suggested; it needs a positive expected max signal and tested capture level.',
        sheet: [['Capture level (RU)', 'none', 'not judged: no capture data']],
        printedWords: [
            'Capture level (RU) none not judged: no capture data',
            'expected max signal not given',
            'advice none',
        ],
    },
];

// What the page says of one result box, outside the window.
const spokenOf = (id) =>
    driver.evaluate((id) => {
        const box = document.getElementById(id);
        return {
            description: document.getElementById(id + 'Check').textContent,
            invalid: box.getAttribute('aria-invalid'),
        };
    }, id);

// The calculations the plan part has finished with, their announcement said.
const handled = (count) =>
    driver.waitFor((n) => Number(document.getElementById('announcement').dataset.handled) >= n, count);

// The printed sheet's rows as the plan script fills them, and which of its cells are red.
async function sheetShown() {
    await driver.evaluate(() => {
        window.print = () => {};
    });
    await driver.click('planPrint');
    return driver.evaluate(() => ({
        rows: [...document.querySelectorAll('#sheetTable tr')].map((row) => [...row.cells].map((c) => c.textContent)),
        flagged: [...document.querySelectorAll('#sheetTable td.flagged')].map((cell) => cell.textContent),
    }));
}

for (const s of sequences) {
    test(`${s.label}: the window keeps its red, the page says it was not judged`, async () => {
        await driver.calculate(s.flagging);
        await handled(1);
        assert.deepEqual(await spokenOf(s.box), { description: s.flaggedWords, invalid: 'true' }, 'first: flagged');
        assert.deepEqual(await driver.coloursOf(s.box), alertColours, 'first: black on red');
        const printedFlagged = await printed(driver);

        await driver.calculate(s.unjudging);
        await handled(2);
        // The window as the core paints it: the earlier colours stay, no advice.
        assert.deepEqual(await driver.coloursOf(s.box), alertColours, "the window's colours stay");
        assert.equal((await driver.texts())[s.box], s.value);
        assert.equal(await driver.message(), '');

        assert.deepEqual(await spokenOf(s.box), { description: s.description, invalid: null });
        assert.equal(await driver.evaluate(() => document.getElementById('announcement').textContent), s.heard);
        const lines = await driver.evaluate(() =>
            [...document.querySelectorAll('#planChecks li')].map((li) => ({
                text: li.textContent,
                flagged: li.classList.contains('flagged'),
            })),
        );
        assert.ok(
            lines.some((l) => l.text === s.line),
            `under the window: ${JSON.stringify(lines)}`,
        );
        assert.deepEqual(
            lines.filter((l) => l.flagged),
            [],
            'nothing under the window is flagged',
        );

        const sheet = await sheetShown();
        const at = sheet.rows.findIndex((row) => row[0] === s.sheet[0][0]);
        assert.deepEqual(sheet.rows.slice(at, at + s.sheet.length), s.sheet, 'its rows on the sheet');
        assert.deepEqual(sheet.flagged, [], 'nothing red on the sheet');

        // On paper as Chromium prints it: the words, and the red only while flagged.
        assert.ok(printedFlagged.redPixels > 100, `the first sheet is red (${printedFlagged.redPixels} pixels)`);
        const paper = await printed(driver);
        for (const words of s.printedWords) assert.ok(paper.words.includes(words), `printed: "${words}"`);
        assert.ok(!/too high|too low/.test(paper.words), 'no result printed as out of band');
        assert.equal(paper.redPixels, 0, 'no red on the second sheet');
    });
}

test('"Clear all" drops the plan: no description, nothing to copy or print, and the sheet says so', async () => {
    await driver.calculate(sequences[0].flagging);
    await handled(1);
    await driver.click('Label11');
    assert.deepEqual(await spokenOf('Text956'), { description: '', invalid: null });
    const state = await driver.evaluate(() => {
        window.dispatchEvent(new Event('beforeprint'));
        return {
            checks: document.querySelectorAll('#planChecks li').length,
            canCopy: !document.getElementById('planCopy').disabled,
            canPrint: !document.getElementById('planPrint').disabled,
            sheetRows: document.querySelectorAll('#sheetTable tr').length,
            sheetEmpty: document.getElementById('sheetEmpty').hidden
                ? null
                : document.getElementById('sheetEmpty').textContent,
        };
    });
    assert.deepEqual(state, {
        checks: 0,
        canCopy: false,
        canPrint: false,
        sheetRows: 0,
        sheetEmpty: 'No plan: calculate first.',
    });
});
