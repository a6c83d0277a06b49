// SPDX-License-Identifier: MIT
// "Plan a table" as a user meets it: the planner's state, its tables read back from the page,
// what the copy button put on the clipboard, and the native planner run with options on the
// same bytes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';

import { nativePlanner } from './build_paths.mjs';

// bindora-batch with options (such as --decimal-comma) on a file: exit status, output bytes.
export function runBatch(file, options = []) {
    const run = spawnSync(nativePlanner(), [...options, file], { maxBuffer: 256 * 1024 * 1024 });
    if (run.error) throw run.error;
    return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString('utf8') };
}

// The planner's last word: nothing under way and a message (which is returned).
export const settled = () =>
    !document.getElementById('planner').hasAttribute('aria-busy') &&
    document.getElementById('planMessage').textContent !== '' &&
    document.getElementById('planMessage').textContent;

// The rows a user pastes into the paste box (a paste puts the text there; typed, a tab would
// move the focus instead), then "Read the pasted rows".
export async function pasteRows(driver, text) {
    await driver.evaluate((text) => {
        const box = document.getElementById('planPaste');
        box.value = text;
        box.dispatchEvent(new Event('input', { bubbles: true }));
    }, text);
    await clickBelow(driver, 'planPasteRead');
}

// The matching as shown: per header cell, its name, the first row's cell, the chosen column's
// name (or "not used") and whether it is marked wrong; and the problems, offer and button.
export function matchingShown(driver) {
    return driver.evaluate(() => {
        const table = document.getElementById('planMatchTable');
        const offer = document.getElementById('planCommaOffer');
        return {
            shown: !document.getElementById('planMatching').hidden,
            cells: [...table.tBodies[0].rows].map((row) => {
                const select = row.querySelector('select');
                return {
                    name: row.cells[0].textContent,
                    first: row.cells[1].textContent,
                    column: select.selectedOptions[0].textContent.replace(/ \(.*\)$/, ''),
                    invalid: select.getAttribute('aria-invalid') === 'true',
                };
            }),
            problems: document.getElementById('planMatchProblems').textContent,
            commaOffer: offer.hidden ? null : document.getElementById('planCommaNote').textContent,
            canPlan: !document.getElementById('planStart').disabled,
        };
    });
}

// Chooses the column a header cell is read as, as the user does with its list ("not used" for
// none), and waits until the planner has looked at the table again.
export async function chooseColumn(driver, cell, column) {
    await driver.evaluate(
        ({ cell, column }) => {
            const select = document.getElementById('planColumnFor' + cell);
            const option = [...select.options].find((o) => o.textContent.replace(/ \(.*\)$/, '') === column);
            if (!option) throw new Error(`no column ${column}`);
            select.focus();
            select.value = option.value;
            select.dispatchEvent(new Event('change', { bubbles: true }));
        },
        { cell, column },
    );
}

// The results table: header cells, and per row its cells' texts and painted colours.
export function resultsShown(driver) {
    return driver.evaluate(() => {
        const table = document.getElementById('planResultTable');
        const header = [...(table.tHead.rows[0]?.cells ?? [])].map((c) => c.textContent);
        const rows = [...table.tBodies[0].rows].map((row) =>
            [...row.cells].map((cell) => {
                const style = getComputedStyle(cell);
                return { text: cell.textContent, fore: style.color, back: style.backgroundColor };
            }),
        );
        return {
            shown: !document.getElementById('planResults').hidden,
            caption: table.caption.textContent,
            note: document.getElementById('planResultsNote').textContent,
            header,
            rows,
        };
    });
}

// Notes what each copy put on the clipboard as text: the page writes it in the copy event, and
// a listener after the page's reads it back there.
export function catchCopies(driver) {
    return driver.evaluate(() => {
        window.bindoraTestCopies = [];
        window.addEventListener('copy', (event) => {
            window.bindoraTestCopies.push(event.clipboardData.getData('text/plain'));
        });
    });
}
export const copies = (driver) => driver.evaluate(() => window.bindoraTestCopies);

// What the window shows after the row's inputs are typed into a freshly opened window and
// "Calculate" clicked once: the suggestions' texts and colours and the message line.
export async function windowResult(driver, inputs) {
    await driver.reload();
    // A reload keeps the page's scroll position; the window is at the top.
    await driver.evaluate(() => window.scrollTo(0, 0));
    await driver.calculate(inputs);
    const texts = await driver.texts();
    return {
        maxConc: { text: texts.Text956, ...(await driver.coloursOf('Text956')) },
        captureLevel: { text: texts.Text965, ...(await driver.coloursOf('Text965')) },
        advice: await driver.message(),
    };
}

// The same of a results table's row.
export function rowResult(header, row) {
    const at = (name) => header.indexOf(name);
    return {
        maxConc: row[at('max_conc')],
        captureLevel: row[at('capture_level')],
        advice: row[at('advice')].text,
    };
}

export const classOf = { Option1: 'slow', Option2: 'mild', Option3: 'fast', Option4: 'wink' };

// A click on a control below the window, brought into view first as the user scrolls to it.
export async function clickBelow(driver, id) {
    await driver.evaluate((id) => document.getElementById(id).scrollIntoView({ block: 'center' }), id);
    await driver.click(id);
}

// Several choices at once, each with its change event, faster than the planner can answer.
export function chooseColumnsAtOnce(driver, columns) {
    return driver.evaluate((columns) => {
        columns.forEach((column, cell) => {
            const select = document.getElementById('planColumnFor' + cell);
            select.value = [...select.options].find((o) => o.textContent.replace(/ \(.*\)$/, '') === column).value;
            select.dispatchEvent(new Event('change', { bubbles: true }));
        });
    }, columns);
}

// The planned table as the user saves it: once the page offers it (the planner has finished and
// shows its Save line), nothing of it has been saved unasked; a click on "Save the planned table"
// saves it, once. Returns that download ({ name, href }).
export async function savePlanned(driver) {
    const offered = await driver.waitFor(
        () =>
            !document.getElementById('planner').hasAttribute('aria-busy') &&
            !document.getElementById('planSaveLine').hidden &&
            document.getElementById('planDownload').href,
    );
    const before = await driver.downloads();
    assert.deepEqual(
        before.filter((download) => download.href === offered),
        [],
        'the planned table was saved before the user asked',
    );
    await clickBelow(driver, 'planSave');
    const after = await driver.waitFor((count) => {
        const caught = window.bindoraTestDownloads;
        return caught.length > count && caught;
    }, before.length);
    assert.equal(after.length, before.length + 1);
    assert.equal(after.at(-1).href, offered);
    return after.at(-1);
}
