// SPDX-License-Identifier: MIT
// Level: every engine. It exercises start-up: an engine without WebAssembly, refusing the module
// or too old for the script, and clicks and a drop that come before the core is ready.
// Where the page's WebAssembly core cannot start (a browser without WebAssembly or refusing the
// module, or one too old for the page's script), the page says so over the window in plain
// words, and "Calculate", "Clear all" and "Plan a table" say the same. And the core starts after
// the window has painted: a click on "Calculate" or "Clear all" or a dropped table before it is
// ready is not lost.
// Each case is a copy of the built page with one thing changed, opened from disk.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { pagePath } from '../lib/build_paths.mjs';
import { allBoxes, PageDriver, white } from '../lib/page_driver.mjs';

let browser;
let scratch;
let builtPage;
useBrowser({
    launched: (launched) => {
        browser = launched;
    },
});
before(async () => {
    scratch = mkdtempSync(path.join(os.tmpdir(), 'bindora-core-start-'));
    writeFileSync(path.join(scratch, 'start.html'), '<!DOCTYPE html>\n<title>start</title>\n');
    builtPage = readFileSync(pagePath, 'utf8');
});
after(() => rmSync(scratch, { recursive: true, force: true }));

// One replacement that must change the page, or the case would test the built page itself.
function changed(html, from, to) {
    const at = html.indexOf(from);
    assert.ok(at >= 0, `the page has no ${JSON.stringify(from.slice(0, 40))}`);
    return html.slice(0, at) + to + html.slice(at + from.length);
}
// A script that runs before anything else of the page.
const firstScript = (html, code) => changed(html, '<head>', `<head>\n<script>${code}</script>`);

// Runs fn(arg) in the page until it gives something truthy; a page still changing documents
// may refuse a call or two.
async function until(driver, fn, arg, what) {
    const deadline = Date.now() + 10000;
    for (;;) {
        const value = await driver.evaluate(fn, arg).catch(() => null);
        if (value) return value;
        if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 25));
    }
}

// The copy is reached from an empty page: opening waits for a page's core, and a broken copy's
// never comes.
async function openCopy(name, html) {
    const file = path.join(scratch, `${name}.html`);
    writeFileSync(file, html);
    const url = pathToFileURL(file).href;
    const driver = await PageDriver.open(browser, { url: pathToFileURL(path.join(scratch, 'start.html')).href });
    await driver
        .evaluate((url) => {
            window.location.href = url;
        }, url)
        .catch(() => {});
    await until(
        driver,
        (url) =>
            window.location.href === url &&
            document.readyState === 'complete' &&
            document.getElementById('Form1') !== null,
        url,
        `${name}.html to load`,
    );
    return driver;
}

// The message over the window, if it shows: its text, and whether it is the topmost thing at
// its centre and lies over the window area.
function shownMessage() {
    const banner = document.getElementById('coreFailure');
    if (!banner || banner.hidden || getComputedStyle(banner).display === 'none') return null;
    const r = banner.getBoundingClientRect();
    const form = document.getElementById('Form1').getBoundingClientRect();
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return {
        text: banner.textContent,
        topmost: banner.contains(top),
        overWindow: r.left >= form.left && r.right <= form.right && r.top >= form.top && r.bottom < form.bottom,
        ready: document.documentElement.dataset.ready ?? null,
    };
}

// A CSV file dropped on "Plan a table", as a file dragged from the desktop. A planned table's
// download is caught before the browser saves it.
function dropTable(csv) {
    window.addEventListener(
        'click',
        (event) => {
            if (event.target.closest && event.target.closest('a[download]')) event.preventDefault();
        },
        true,
    );
    const files = new DataTransfer();
    files.items.add(new File([csv], 'small.csv', { type: 'text/csv' }));
    document
        .getElementById('planner')
        .dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
}
const planMessage = () => document.getElementById('planMessage').textContent;
// The planner's message once it is final (while a table is planned the planner is busy).
const planOutcome = () =>
    !document.getElementById('planner').hasAttribute('aria-busy') && document.getElementById('planMessage').textContent;
const smallTable = 'slope,response,concentration\n0.5,30,100\n';

// From here on, every error the page's scripts leave uncaught, listed in window.uncaught.
function catchUncaught() {
    window.uncaught = [];
    window.addEventListener('error', (event) => window.uncaught.push(String(event.message)));
    window.addEventListener('unhandledrejection', (event) => window.uncaught.push(String(event.reason)));
}

// The five inputs typed into the window (as values: typing would wait on nothing here).
const typedTexts = [
    ['Text967', '0.2'],
    ['Text975', '40'],
    ['Text966', '100'],
    ['Text976', '100'],
    ['Text957', '200'],
];
function typeTexts(texts) {
    for (const [id, text] of texts) document.getElementById(id).value = text;
}
const boxTexts = (ids) => Object.fromEntries(ids.map((id) => [id, document.getElementById(id).value]));

const wasmBlock = 'id="bindoraWasm">';
const cases = [
    // The module's first bytes, its magic number, damaged: every engine refuses to compile it.
    ['a module the browser refuses', () => changed(builtPage, `${wasmBlock}AGFzbQ`, `${wasmBlock}AAAAAA`), true],
    ['a browser without WebAssembly', () => firstScript(builtPage, 'delete window.WebAssembly;'), true],
    // The page's script stops at its first statement, as in a browser too old to read it; the
    // small script after it still runs.
    [
        "a browser too old for the page's script",
        () =>
            firstScript(
                builtPage,
                "Object.defineProperty(window, 'CSS', { get() { throw new SyntaxError('too new'); } });",
            ),
        false,
    ],
];

// The page's message box once it is open, and its text.
function messageBoxText(driver, after) {
    return until(
        driver,
        () => {
            const dialog = document.getElementById('faultDialog');
            return dialog.open && document.getElementById('faultMessage').textContent;
        },
        undefined,
        `the message box after ${after}`,
    );
}

for (const [label, makePage, wired] of cases) {
    test(`${label}: the page says so over the window, and so do "Calculate" and "Plan a table"`, async () => {
        const driver = await openCopy(label.replace(/\W+/g, '-'), makePage());
        try {
            const shown = await until(driver, shownMessage, undefined, 'the message over the window');
            assert.match(shown.text, /^Bindora cannot calculate in this browser\b/);
            // It names what to use instead.
            assert.match(shown.text, /Chrome or Edge 95, Firefox 100 or Safari 15\.4/);
            assert.ok(shown.topmost, 'something lies over the message');
            assert.ok(shown.overWindow, 'the message is not over the window area');
            assert.equal(shown.ready, null);
            if (!wired) return;

            await driver.click('Command1');
            const said = await messageBoxText(driver, '"Calculate"');
            assert.equal(said, shown.text);
            await driver.click('faultClose');

            await driver.evaluate(dropTable, smallTable);
            assert.equal(await until(driver, planMessage, undefined, "the planner's message"), shown.text);
        } finally {
            await driver.close();
        }
    });
}

for (const [label, makePage, wired] of cases) {
    if (!wired) continue;
    test(`${label}: "Clear all" says the same and leaves the boxes as they are`, async () => {
        const driver = await openCopy(`clear-${label.replace(/\W+/g, '-')}`, makePage());
        try {
            const shown = await until(driver, shownMessage, undefined, 'the message over the window');
            await driver.evaluate(catchUncaught);
            await driver.evaluate(typeTexts, typedTexts);
            const typed = await driver.evaluate(boxTexts, allBoxes);

            await driver.click('Label11');
            const said = await messageBoxText(driver, '"Clear all"');
            assert.equal(said, shown.text);
            assert.deepEqual(await driver.evaluate(boxTexts, allBoxes), typed);
            assert.deepEqual(await driver.evaluate(() => window.uncaught), []);
        } finally {
            await driver.close();
        }
    });
}

// A copy whose module compiles only when the test calls window.releaseCore().
function heldCorePage() {
    return firstScript(
        builtPage,
        `(() => {
        const compile = WebAssembly.compile;
        let release;
        const released = new Promise((resolve) => { release = resolve; });
        window.releaseCore = release;
        WebAssembly.compile = (bytes) => released.then(() => compile.call(WebAssembly, bytes));
    })();`,
    );
}

test('a click on "Calculate" and a dropped table before the core is ready run once it is', async () => {
    const driver = await openCopy('held', heldCorePage());
    try {
        const outputs = () =>
            ['Text956', 'Text965', 'Label13'].map((id) => {
                const element = document.getElementById(id);
                return element.value ?? element.textContent;
            });
        await driver.evaluate(() => {
            for (const [id, text] of [
                ['Text967', '0.2'],
                ['Text975', '40'],
                ['Text966', '100'],
                ['Text976', '100'],
                ['Text957', '200'],
            ])
                document.getElementById(id).value = text;
        });
        await driver.click('Command1');
        await driver.evaluate(dropTable, smallTable);
        // Waiting, with nothing lost and nothing said yet: the page counts the click and the table
        // as held for the core once it has done all it does with them before the core is there.
        await until(
            driver,
            () => document.documentElement.dataset.heldForCore === '2',
            undefined,
            'the click and the table held for the core',
        );
        assert.deepEqual(await driver.evaluate(outputs), ['', '', '']);
        assert.equal(await driver.evaluate(planMessage), '');
        assert.equal(await driver.evaluate(() => document.documentElement.dataset.ready ?? null), null);

        await driver.evaluate(() => window.releaseCore());
        await until(driver, () => document.documentElement.dataset.ready === 'true', undefined, 'the core');
        const calculated = await until(
            driver,
            () => {
                const texts = ['Text956', 'Text965', 'Label13'].map((id) => {
                    const element = document.getElementById(id);
                    return element.value ?? element.textContent;
                });
                return texts[0] !== '' && texts;
            },
            undefined,
            'the waiting calculation',
        );
        assert.match(
            await until(driver, planOutcome, undefined, 'the waiting table'),
            /^Planned small\.csv \(.*\)\. Save it as small-planned\.csv with the button below\./,
        );
        // The same as a click on the ready page gives.
        await driver.click('Command1');
        assert.deepEqual(await driver.evaluate(outputs), calculated);
    } finally {
        await driver.close();
    }
});

// Clicks on "Calculate" and "Clear all" before the core is ready, on typed inputs: once it is
// they run in the order they were made. "Calculate" on the cleared boxes computes nothing, and
// the plan's note says why; "Clear all" after a calculation leaves neither plan nor note.
const heldClicks = [
    // clicks, whether the plan's note shows at the end
    [['Label11'], false],
    [['Command1', 'Label11'], false],
    [['Label11', 'Command1'], true],
    [['Command1', 'Label11', 'Command1'], true],
];

for (const [clicks, noteShown] of heldClicks) {
    test(`${clicks.join(', ')} before the core is ready: run in that order once it is`, async () => {
        const driver = await openCopy(`held-${clicks.join('-')}`, heldCorePage());
        try {
            await driver.evaluate(catchUncaught);
            await driver.evaluate(typeTexts, typedTexts);
            const typed = await driver.evaluate(boxTexts, allBoxes);
            for (const id of clicks) await driver.click(id);
            await until(
                driver,
                (count) => document.documentElement.dataset.heldForCore === count,
                String(clicks.length),
                'the clicks held for the core',
            );
            // Nothing done yet, nothing lost.
            assert.deepEqual(await driver.evaluate(boxTexts, allBoxes), typed);

            await driver.evaluate(() => window.releaseCore());
            await until(driver, () => document.documentElement.dataset.ready === 'true', undefined, 'the core');
            // The parts below the window have finished with every calculation.
            const calculations = String(clicks.filter((id) => id === 'Command1').length);
            await until(
                driver,
                (count) => document.getElementById('announcement').dataset.handled === count,
                calculations,
                'the held calculations',
            );
            assert.deepEqual(
                await driver.evaluate(boxTexts, allBoxes),
                Object.fromEntries(allBoxes.map((id) => [id, ''])),
            );
            assert.equal(await driver.message(), '');
            assert.equal((await driver.coloursOf('Text956')).back, white);
            assert.equal((await driver.coloursOf('Text965')).back, white);
            assert.equal(await driver.focusName(), 'Text967');
            const below = await driver.evaluate(() => ({
                note: !document.getElementById('calcNote').hidden,
                plan: !document.getElementById('planBody').hidden,
            }));
            assert.deepEqual(below, { note: noteShown, plan: false });
            assert.deepEqual(await driver.evaluate(() => window.uncaught), []);
        } finally {
            await driver.close();
        }
    });
}
