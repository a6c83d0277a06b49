// SPDX-License-Identifier: MIT
// Level: Chromium. Forced colours and printing to PDF can be driven from a test in Chromium
// alone, though both are the engine's; the other engines have no way to run it.
// A flagged result where colours are not the page's to choose: under a contrast theme (forced
// colours) and on paper (browsers print without backgrounds). Chromium alone can emulate the
// theme and print to PDF from a test; the PDF is read with poppler's pdftotext and pdftoppm.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { engine, PageDriver, red } from '../lib/page_driver.mjs';
import { printed } from '../lib/printed_sheet.mjs';
import { screenPixels } from '../lib/screen_pixels.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

const chromiumOnly = { skip: engine !== 'chromium' && 'forced colours and printing are driven in Chromium' };

let driver;
// Skipped tests start no browser.
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser, { height: 1000 });
    },
    afterEach: () => driver?.close(),
});

const concentrationTooHigh = workedRow('concentration_too_high');
const slowAllInBand = workedRow('slow_all_in_band');

// The pixels of a box and a ring of `margin` around it.
async function around(id, margin) {
    const r = await driver.box(id);
    return screenPixels(driver, {
        x: r.left - margin,
        y: r.top - margin,
        width: r.width + 2 * margin,
        height: r.height + 2 * margin,
    });
}

// The share of pixels of the ring (the box's own border and what lies around it) that differ
// between two such pictures of the same size.
function ringDifference(a, b, ring) {
    let differ = 0;
    let all = 0;
    for (let y = 0; y < a.height; ++y) {
        for (let x = 0; x < a.width; ++x) {
            const inside = x >= ring && y >= ring && x < a.width - ring && y < a.height - ring;
            if (inside) continue;
            ++all;
            if (a.at(x, y) !== b.at(x, y)) ++differ;
        }
    }
    return differ / all;
}

test('under a contrast theme a flagged result still stands out from one in band', chromiumOnly, async () => {
    await driver.emulateMediaFeatures([{ name: 'forced-colors', value: 'active' }]);
    assert.equal(await driver.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
    await driver.calculate(concentrationTooHigh.inputs);
    // The theme takes the red away from the flagged box: the red alone would not show it.
    const flagged = await around('Text956', 4);
    const centre = flagged.at(Math.floor(flagged.width / 2), 6);
    assert.notEqual(centre, 0xff0000, 'the theme paints over the red background');
    const plain = await around('Text965', 4);
    const share = ringDifference(flagged, plain, 8);
    assert.ok(
        share > 0.4,
        `the flagged box's edge differs from the unflagged one's on ${(share * 100).toFixed(0)} % of its pixels`,
    );
    // And the same two boxes once neither is flagged: alike, so the difference is the flag.
    await driver.calculate(slowAllInBand.inputs);
    const share2 = ringDifference(await around('Text956', 4), await around('Text965', 4), 8);
    assert.ok(share2 < 0.05, `unflagged boxes differ on ${(share2 * 100).toFixed(0)} % of their edge pixels`);
    // Out of the theme the window's own colours are back.
    await driver.emulateMediaFeatures([]);
    await driver.calculate(concentrationTooHigh.inputs);
    assert.equal((await driver.coloursOf('Text956')).back, red);
});

test(
    '"Print plan" prints one page: the plan with units, checks and their basis, date and version, red flag, no controls',
    chromiumOnly,
    async (t) => {
        await driver.calculate(concentrationTooHigh.inputs);
        await driver.evaluate(() => {
            window.print = () => {
                window.bindoraTestPrinted = true;
            };
        });
        await driver.click('planPrint');
        assert.equal(await driver.evaluate(() => window.bindoraTestPrinted), true, 'the button prints');
        const sheet = await printed(driver);
        for (const line of sheet.text.split('\n').filter((l) => l.trim())) t.diagnostic(line);
        assert.equal(sheet.pages, 1);
        const words = sheet.text.replace(/\s+/g, ' ');
        for (const expected of [
            'Bindora dilution plan',
            'initial slope 0.2 RU/s',
            'response 40 RU',
            'concentration 100 nM',
            'expected max signal 100 RU',
            'tested capture level 200 RU',
            'dissociation class slow',
            'Max conc (nM) 366 nM too high',
            'the uncorrected suggestion 284 nM is 2.84 times the tested 100 nM; in band: more than 0.5 and less than 2 times',
            'Capture level (RU) 426 RU in band',
            'the suggested level 426 RU is 2.13 times the tested 200 RU; in band: more than 0.2 and less than 5 times',
            'advice Please increase analyte concentration and retest.',
            'serial dilution, factor 2 (nM) 366, 183, 91.5, 45.8, 22.9, 11.4',
            'Bindora version 1.01',
        ]) {
            assert.ok(words.includes(expected), `printed: "${expected}"`);
        }
        assert.match(words, /Printed \S*\d/, 'the date and time');
        for (const control of [
            'Calculate',
            'Clear all',
            'About',
            'Plan a table',
            'Copy plan',
            'Print plan',
            'Dilution factor',
            'CSV',
        ]) {
            assert.ok(!words.includes(control), `"${control}" is not printed`);
        }
        assert.ok(sheet.redPixels > 100, `the flagged result prints black on red (${sheet.redPixels} red pixels)`);
        // Nothing flagged, nothing red: the red is the flag's.
        await driver.calculate(slowAllInBand.inputs);
        const inBand = await printed(driver);
        assert.equal(inBand.redPixels, 0);
        assert.ok(inBand.text.replace(/\s+/g, ' ').includes('187, 93.5, 46.8, 23.4, 11.7, 5.84'));
    },
);
