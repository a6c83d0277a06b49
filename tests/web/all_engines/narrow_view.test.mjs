// SPDX-License-Identifier: MIT
// Level: every engine. It exercises layout in a narrow view: each engine scales and places the
// window and the plan itself.
// A view narrower than the window, a phone's: the window is scaled down to the view's width as
// one picture (every control keeps its place relative to the others), nothing scrolls sideways,
// the plan follows right under it, and the window still calculates. Where it fits, it is not
// scaled at all. At the narrowest, every column of every table below the window can be read: a
// table wider than the view scrolls in a box of its own that the keyboard reaches.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { clickBelow, pasteRows, settled } from '../lib/lab_table_page.mjs';
import { engine, PageDriver } from '../lib/page_driver.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

let browser;
useBrowser({
    launched: (launched) => {
        browser = launched;
    },
});

const phone = { width: 390, height: 844 };
const laptop = { width: 1280, height: 800 };

// The window's own width and height, before any scaling (layout/form_layout's client area).
const windowWidth = 493;
const windowHeight = 400;

// Controls far apart in both directions, so that a reflow could not keep their ratios.
const controls = ['Option1', 'Text967', 'Text956', 'Text965', 'Command1', 'Label5'];

async function geometry(driver) {
    return driver.evaluate((controls) => {
        const form = document.getElementById('Form1').getBoundingClientRect();
        const below = document.getElementById('belowWindow').getBoundingClientRect();
        const boxes = {};
        for (const id of controls) {
            const r = document.getElementById(id).getBoundingClientRect();
            boxes[id] = { left: r.left - form.left, top: r.top - form.top, width: r.width, height: r.height };
        }
        return {
            form: { left: form.left, right: form.right, top: form.top, bottom: form.bottom, width: form.width },
            belowTop: below.top,
            scrollWidth: document.documentElement.scrollWidth,
            transform: getComputedStyle(document.getElementById('Form1')).transform,
            boxes,
        };
    }, controls);
}

test('at 1280 x 800 the window is not scaled', async () => {
    const driver = await PageDriver.open(browser, laptop);
    const seen = await geometry(driver);
    assert.equal(seen.transform, 'none');
    assert.equal(seen.form.width, windowWidth);
    assert.equal(await driver.evaluate(() => document.documentElement.dataset.narrow ?? null), null);
    await driver.close();
});

test(
    'at 390 x 844 the window is scaled into the view, not reflowed, and still calculates',
    { skip: engine === 'webkit' && "WebKit's test browser takes no view this narrow" },
    async () => {
        const wide = await PageDriver.open(browser, laptop);
        const atFullSize = await geometry(wide);
        await wide.close();

        const driver = await PageDriver.open(browser, phone);
        assert.equal(await driver.evaluate(() => window.innerWidth), phone.width);
        const seen = await geometry(driver);
        const scale = seen.form.width / windowWidth;
        assert.ok(scale < 1, JSON.stringify(seen.form));
        // The whole window inside the view, and nothing to scroll sideways.
        assert.ok(seen.form.left >= 0 && seen.form.right <= phone.width, JSON.stringify(seen.form));
        assert.ok(seen.scrollWidth <= phone.width, `scrollWidth ${seen.scrollWidth}`);
        // The plan starts right under the scaled window: the window's gap, not its full height.
        const gap = seen.belowTop - seen.form.bottom;
        assert.ok(gap >= 0 && gap <= 13, `gap ${gap} under a window ${seen.form.bottom - seen.form.top} high`);
        assert.ok(Math.abs(seen.form.bottom - seen.form.top - windowHeight * scale) <= 1);
        // Every control where the window at full size puts it, times the one factor.
        for (const id of controls) {
            const full = atFullSize.boxes[id];
            const small = seen.boxes[id];
            for (const side of ['left', 'top', 'width', 'height']) {
                assert.ok(
                    Math.abs(small[side] - full[side] * scale) <= 1,
                    `${id} ${side}: ${small[side]} at scale ${scale}, ${full[side]} at full size`,
                );
            }
        }
        // And so the ratio of two controls' places, as at full size.
        const ratio = (g) => g.boxes.Command1.left / g.boxes.Text956.left;
        assert.ok(Math.abs(ratio(seen) - ratio(atFullSize)) * seen.boxes.Text956.left <= 1);

        const row = workedRow('slow_all_in_band');
        assert.deepEqual(
            [row.inputs.option, row.inputs.slope, row.inputs.response, row.inputs.concentration],
            ['Option1', '0.5', '30', '100'],
        );
        await driver.calculate(row.inputs);
        assert.equal((await driver.texts()).Text956, '187');
        assert.equal((await driver.texts()).Text965, row.captureLevel);
        await driver.close();
    },
);

// The tables below the window, each in its scrolling box, shown: the pipetting table of a
// calculation, the planner's columns, and a pasted table's matching and planned rows.
const tableBoxes = {
    planPipettingScroll: 'planPipettingTable',
    planColumnsScroll: 'planColumns',
    planMatchScroll: 'planMatchTable',
    planResultsScroll: 'planResultTable',
};
const narrowest = { width: 320, height: 640 };

test(
    'at 320 px every column of every table below the window can be read: the table alone scrolls, in a region the keyboard reaches',
    { skip: engine === 'webkit' && "WebKit's test browser takes no view this narrow" },
    async () => {
        const driver = await PageDriver.open(browser, narrowest);
        await driver.calculate(workedRow('slow_all_in_band').inputs);
        await driver.enter('planStock', '10');
        await driver.enter('planVolume', '130');
        await driver.evaluate(() => {
            document.getElementById('planColumnsBox').open = true;
        });
        // A sample column of its own, long, so that the planned rows are wider than the view.
        await pasteRows(
            driver,
            'slope\tresponse\tconcentration\tsample\n0.5\t30\t100\tan unusually long sample name for a table\n',
        );
        await driver.waitFor(() => !document.getElementById('planStart').disabled);
        await clickBelow(driver, 'planStart');
        assert.match(await driver.waitFor(settled), /^Planned the pasted rows/);

        const seen = await driver.evaluate((tableBoxes) => {
            const view = document.documentElement.clientWidth;
            const below = document.getElementById('belowWindow');
            const boxes = {};
            for (const [id, tableId] of Object.entries(tableBoxes)) {
                const box = document.getElementById(id);
                const table = document.getElementById(tableId);
                box.scrollLeft = box.scrollWidth;
                const inBox = box.getBoundingClientRect();
                const cells = [...table.rows[0].cells];
                const last = cells.at(-1).getBoundingClientRect();
                boxes[id] = {
                    shown: box.getClientRects().length > 0,
                    holds: box.contains(table),
                    role: box.getAttribute('role'),
                    tabIndex: box.tabIndex,
                    named: document.getElementById(box.getAttribute('aria-labelledby'))?.textContent ?? '',
                    inView: inBox.left >= 0 && inBox.right <= view + 0.5,
                    // Scrolled to its end, the last column lies inside the box.
                    lastColumnInBox: last.left >= inBox.left - 0.5 && last.right <= inBox.right + 0.5,
                    wider: table.getBoundingClientRect().width > box.clientWidth,
                };
                box.scrollLeft = 0;
            }
            return {
                view,
                pageScrollWidth: document.documentElement.scrollWidth,
                belowScrolls: below.scrollWidth > below.clientWidth,
                belowWidths: [below.scrollWidth, below.clientWidth],
                // What reaches past the parts below, if anything does.
                past: [...below.querySelectorAll('*')]
                    .filter(
                        (element) => element.getBoundingClientRect().right > below.getBoundingClientRect().right + 0.5,
                    )
                    .filter((element) => !element.parentElement.closest('.tableScroll'))
                    .map((element) => element.id || element.tagName)
                    .slice(0, 8),
                boxes,
            };
        }, tableBoxes);
        assert.ok(seen.view <= narrowest.width, JSON.stringify(seen));
        assert.ok(seen.pageScrollWidth <= narrowest.width, `the page scrolls sideways: ${JSON.stringify(seen)}`);
        assert.deepEqual(
            [seen.belowScrolls, seen.past],
            [false, []],
            `the parts below the window do not scroll sideways as a whole: ${JSON.stringify(seen)}`,
        );
        for (const [id, box] of Object.entries(seen.boxes)) {
            assert.deepEqual(
                [box.shown, box.holds, box.role, box.tabIndex, box.inView, box.lastColumnInBox],
                [true, true, 'region', 0, true, true],
                `${id}: ${JSON.stringify(box)}`,
            );
            assert.notEqual(box.named, '', `${id} is named by its table's caption`);
            assert.deepEqual(await driver.findByRole('region', box.named), [id], `${id} is the region "${box.named}"`);
        }
        // At least one table is wider than the view here, and the keyboard scrolls it.
        const wide = Object.keys(seen.boxes).filter((id) => seen.boxes[id].wider);
        assert.ok(wide.length > 0, JSON.stringify(seen.boxes));
        for (const id of wide) {
            await driver.evaluate((id) => document.getElementById(id).focus(), id);
            assert.equal(await driver.focusName(), id);
            await driver.press('ArrowRight');
            await driver.press('End');
            await driver.waitFor((id) => document.getElementById(id).scrollLeft > 0, id);
        }
        await driver.close();
    },
);
