// SPDX-License-Identifier: MIT
// Level: Chromium. It asserts how the page's lists pass a column's unit to the planner through
// every way a user changes it, the same script and WebAssembly in every engine.
// "Plan a table" reads a column only in the unit its choice names: the header's unit picks the
// entry, and every way a user changes it (another column's choice, the column's own, the
// refusal's remedy, rows pasted without a header, a planned table chosen again) plans the same
// results as the rows typed in nM, or is refused with what to do. Shown here for one unit as the
// page's lists give it; every unit as the planner reads it: node/table_units.test.mjs.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { clickBelow, matchingShown, pasteRows, runBatch, savePlanned, settled } from '../lib/lab_table_page.mjs';
import { results, rows } from '../lib/unit_rows.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-plan-units-');
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

const expected = () => {
    const native = runBatch(
        scratchFile('nanomolar.csv', 'Class;Slope (RU/s);Response (RU);Conc (nM);Note\n' + rows(0)),
    );
    assert.equal(native.status, 0);
    return results(native.stdout);
};

// Chooses the entry a header cell is read as by its words as listed ("concentration (µM)").
async function choose(cell, words) {
    const before = await driver.evaluate(() => Number(document.getElementById('planner').dataset.handled));
    await driver.evaluate(
        ({ cell, words }) => {
            const select = document.getElementById('planColumnFor' + cell);
            const option = [...select.options].find((o) => o.textContent === words);
            if (!option) throw new Error(`no entry ${words}`);
            select.focus();
            select.value = option.value;
            select.dispatchEvent(new Event('change', { bubbles: true }));
        },
        { cell, words },
    );
    await driver.waitFor(
        (count) =>
            Number(document.getElementById('planner').dataset.handled) > count &&
            !document.getElementById('planner').hasAttribute('aria-busy'),
        before,
    );
}

const chosenWords = () =>
    driver.evaluate(() =>
        [...document.querySelectorAll('#planMatchTable select')].map((select) => select.selectedOptions[0].textContent),
    );

async function planAndSave() {
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    await clickBelow(driver, 'planStart');
    return driver.downloadBytes(await savePlanned(driver));
}

// A unit as a header writes it, the entry that reads it, and where its point moves from nM: one
// spelled otherwise than its entry, with a letter beyond ASCII.
const units = [{ written: '\u00B5mol/L', entry: 'concentration (\u00B5M)', places: 3 }];

for (const { written, entry, places } of units) {
    test(`a concentration in ${written}: the header, another choice, the remedy and planning again read it in ${written}`, async () => {
        const want = expected();
        // An unclaimed input waits for the user's choice; choosing it must not undo the unit.
        const text = `Class;Slope (RU/s);Response (RU);Conc (${written});Rmax (RU)\n` + rows(places);
        await driver.chooseFile('#planFile', scratchFile('lab.csv', text));
        await driver.waitFor(settled);
        assert.equal((await chosenWords())[3], entry);
        await choose(4, 'kept, not read');
        const planned = await planAndSave();
        assert.deepEqual(results(planned), want, 'header and another choice');

        // The box's own unit chosen against the header: refused with the remedy, which plans.
        await driver.chooseFile('#planFile', scratchFile('lab.csv', text));
        await driver.waitFor(settled);
        await choose(4, 'kept, not read');
        await choose(3, 'concentration (nM)');
        const refused = await matchingShown(driver);
        assert.equal(refused.canPlan, false);
        assert.ok(refused.cells[3].invalid);
        assert.ok(
            refused.problems.includes(`but its column is chosen as concentration (nM): choose ${entry} for it`),
            refused.problems,
        );
        await choose(3, entry);
        assert.deepEqual(results(await planAndSave()), want, 'remedy');

        // The planned table chosen again plans to the same bytes.
        await driver.chooseFile('#planFile', scratchFile('lab-planned.csv', planned));
        await driver.waitFor(settled);
        await choose(4, 'kept, not read');
        assert.ok((await planAndSave()).equals(planned), 'planned again');
    });

    test(`a concentration in ${written} under a header without a unit, and pasted without a header, reads as chosen`, async () => {
        const want = expected();
        // The user's first choice is the box's unit, then the column's: the last one counts.
        const text = 'Class;Slope (RU/s);Response (RU);Konz.;Note\n' + rows(places);
        await driver.chooseFile('#planFile', scratchFile('konz.csv', text));
        await driver.waitFor(settled);
        await choose(3, 'concentration (nM)');
        await choose(3, entry);
        assert.deepEqual(results(await planAndSave()), want, 'changed choice');

        await pasteRows(driver, rows(places, '\t'));
        await driver.waitFor(settled);
        for (const [cell, words] of [
            'class (optional, mild when absent)',
            'slope (RU/s)',
            'response (RU)',
            entry,
        ].entries()) {
            await choose(cell, words);
        }
        assert.deepEqual(results(await planAndSave()), want, 'pasted');
    });
}

test('a unit that cannot be read exactly is refused naming the cell, whatever is chosen for it', async () => {
    for (const [header, cell, entries, says] of [
        [
            'Conc (ng/mL)',
            3,
            ['concentration (nM)', 'concentration (\u00B5M)'],
            /in which the planner cannot read concentration exactly: it reads concentration in pM, nM, µM, mM or M; convert the column to one of them and write it in its header\./,
        ],
        ['Slope (RU/min)', 1, ['slope (RU/s)'], /convert the column to RU\/s and write that unit in its header\./],
    ]) {
        const names = ['Class', 'Slope (RU/s)', 'Response (RU)', 'Conc (nM)', 'Note'];
        names[cell] = header;
        await driver.chooseFile('#planFile', scratchFile('refused.csv', names.join(';') + '\n' + rows(0)));
        await driver.waitFor(settled);
        const shown = await matchingShown(driver);
        assert.match(shown.problems, says);
        assert.match(
            shown.problems,
            new RegExp(`^The header cell "${header.replace(/[()/]/g, '\\$&')}" gives the unit`),
        );
        assert.equal(shown.cells[cell].column, 'kept, not read');
        assert.ok(shown.cells[cell].invalid);
        assert.equal(shown.canPlan, false);
        for (const words of entries) {
            await choose(cell, words);
            const again = await matchingShown(driver);
            assert.match(again.problems, says, words);
            assert.equal(again.canPlan, false);
        }
        assert.deepEqual(await driver.downloads(), []);
    }
});
