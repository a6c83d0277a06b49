// SPDX-License-Identifier: MIT
// Level: every engine. It exercises layout, fonts, colours and accessible names as each engine
// lays out, renders and names the window's controls.
// Every control of the page where the window puts it, in CSS pixels (twips / 15), with its
// caption, tooltip, font and colours. The figures are typed out here on purpose: a change to the
// shared layout tables must show up as a failing test, not follow silently.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { PageDriver } from '../lib/page_driver.mjs';

// A page of its own for each test: the level's other files share the browser after these.
let driver;
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

// name, left, top, width, height: twips, in the window area.
const placements = [
    ['Frame1', 360, 120, 6600, 1680],
    ['Frame2', 120, 2040, 7155, 1455],
    ['Frame3', 360, 3720, 6735, 1455],
    ['Text967', 480, 2760, 1200, 480],
    ['Text975', 2160, 2760, 1200, 480],
    ['Text966', 3840, 2760, 1200, 480],
    ['Text956', 5640, 2760, 1200, 480],
    ['Text976', 960, 4440, 1200, 480],
    ['Text957', 3120, 4440, 1200, 480],
    ['Text965', 5400, 4440, 1200, 480],
    ['Label1', 240, 2400, 1680, 240],
    ['Label2', 2160, 2400, 1200, 240],
    ['Label3', 3660, 2400, 1560, 240],
    ['Label4', 5280, 2400, 1935, 240],
    ['Label7', 480, 4080, 2145, 240],
    ['Label8', 2820, 4080, 1800, 240],
    ['Label9', 4980, 4080, 2040, 240],
    ['Label13', 240, 5160, 6855, 240],
    ['Label11', 1680, 5520, 720, 360],
    ['Label5', 6360, 5520, 735, 255],
    ['Option1', 600, 360, 1440, 360],
    ['Option2', 2280, 360, 1440, 360],
    ['Option3', 3960, 360, 1440, 360],
    ['Option4', 5640, 360, 1080, 360],
    ['Command1', 3000, 5400, 1440, 480],
    ['Picture1', 600, 840, 1080, 720],
    ['Picture2', 2280, 840, 1080, 720],
    ['Picture3', 3960, 840, 1080, 720],
    ['Picture4', 5640, 840, 1080, 720],
];

const pixels = (twips) => Math.trunc(twips / 15);

test('every control sits where the window puts it', async () => {
    for (const [name, left, top, width, height] of placements) {
        assert.deepEqual(
            await driver.box(name),
            { left: pixels(left), top: pixels(top), width: pixels(width), height: pixels(height) },
            name,
        );
    }
});

test('the About picture box starts at the corner and overhangs the window area', async () => {
    await driver.click('Label5');
    assert.deepEqual(await driver.box('Picture5'), { left: 0, top: 0, width: pixels(7455), height: pixels(6015) });
    await driver.click('Picture5');
});

test('each thumbnail is 72 x 48 with its 68 x 44 picture just inside the border', async () => {
    for (const name of ['Picture1', 'Picture2', 'Picture3', 'Picture4']) {
        const canvas = await driver.evaluate((name) => {
            const form = document.getElementById('Form1').getBoundingClientRect();
            const c = document.querySelector(`#${name} canvas`);
            const r = c.getBoundingClientRect();
            return {
                left: r.left - form.left,
                top: r.top - form.top,
                width: c.width,
                height: c.height,
                shownWidth: r.width,
                shownHeight: r.height,
            };
        }, name);
        const box = await driver.box(name);
        assert.deepEqual(
            canvas,
            { left: box.left + 2, top: box.top + 2, width: 68, height: 44, shownWidth: 68, shownHeight: 44 },
            name,
        );
    }
});

// What is on top at the middle of each control is that control: nothing covers it.
test('every control can be seen and clicked at its middle', async () => {
    for (const [name] of placements.filter(([name]) => !name.startsWith('Frame'))) {
        const box = await driver.box(name);
        const origin = await driver.formOrigin();
        const onTop = await driver.evaluate(
            ([name, x, y]) => document.getElementById(name).contains(document.elementFromPoint(x, y)),
            [name, origin.x + box.left + box.width / 2, origin.y + box.top + box.height / 2],
        );
        assert.ok(onTop, name);
    }
});

test('captions as shown, blanks and all', async () => {
    const captions = [
        ['Label1', 'initial slope'],
        ['Label2', 'response'],
        ['Label3', 'concentration'],
        ['Label4', 'Max conc (nM)'],
        ['Label7', 'expected max signal'],
        ['Label8', 'tested capture level'],
        ['Label9', 'Capture level (RU)'],
        ['Label13', ''],
        ['Label11', 'Clear all'],
        ['Label5', 'About'],
        ['Option1', 'slow'],
        ['Option2', 'mild'],
        ['Option3', 'fast'],
        ['Option4', 'wink'],
        ['Command1', 'Calculate'],
    ];
    for (const [name, caption] of captions) {
        // innerText is the text as rendered: blanks that collapsed would be missing here.
        const shown = await driver.evaluate((name) => document.getElementById(name).innerText, name);
        assert.equal(shown.trim(), caption, name);
    }
});

// The frame's own caption (not a control placed in it): as rendered, in 7.5 pt bold grey.
test('frame captions', async () => {
    const frames = [
        ['Frame1', 'Dissociation  Curve'],
        ['Frame2', 'Immobilized ligand'],
        ['Frame3', 'Captured ligand'],
    ];
    for (const [name, caption] of frames) {
        const shown = await driver.evaluate((name) => {
            const frame = document.getElementById(name);
            const walker = document.createTreeWalker(frame, NodeFilter.SHOW_TEXT);
            for (let node; (node = walker.nextNode());) {
                const holder = node.parentElement;
                if (!node.data.trim() || holder.closest('[id]') !== frame) continue;
                const s = getComputedStyle(holder);
                return {
                    text: holder.innerText,
                    size: parseFloat(s.fontSize),
                    weight: Number(s.fontWeight),
                    style: s.fontStyle,
                    colour: s.color,
                };
            }
            return null;
        }, name);
        assert.deepEqual(
            shown,
            { text: caption, size: 10, weight: 700, style: 'normal', colour: 'rgb(128, 128, 128)' },
            name,
        );
    }
});

const tooltips = [
    ['Option1', 'Analyte does not dissociate from the surface, the dissociation curve is flat. (kd < 6e-5/s)\r\n'],
    ['Option2', 'Mild dissociation curve, neither too fast nor too slow, most commonly seen. (6e-5/s < kd < 3e-4/s)'],
    ['Option3', 'Analyte dissociates fast. However, regeneration is still needed. (3e-4/s < kd <3e-3/s)\r\n'],
    ['Option4', 'Analyte dissociates so rapidly that regeneration is generally not required. (kd > 3e-3/s)\r\n'],
    ['Label1', 'The initial binding slope of the manually TESTED Analyte (RU/s) '],
    ['Label2', 'Binding response of the manually TESTED Analyte (RU)'],
    ['Label3', 'Concentration of the manually TESTED Analyte (nM)'],
    ['Label4', 'SUGGESTED highest Analyte concentration of the 6-point serial dilution for KD measurement (nM)'],
    ['Label7', 'EXPECTED binding response of the highest concentration of Analyte (RU)'],
    ['Label8', 'Capture level of the manually TESTED Ligand (RU)'],
    ['Label9', 'SUGGESTED Ligand capture level for KD measurement (RU)'],
];

test('eleven tooltips byte for byte, and none elsewhere in the window', async () => {
    const titles = await driver.evaluate(() =>
        Object.fromEntries(
            [...document.querySelectorAll('#Form1 [title], #Form1[title]')].map((e) => [
                e.id || e.dataset.control || e.tagName,
                e.getAttribute('title'),
            ]),
        ),
    );
    assert.deepEqual(titles, Object.fromEntries(tooltips));
});

// name, size in CSS pixels (points * 4 / 3), weight, style, underlined.
const fonts = [
    ['Text967', 16, 400, 'normal', false],
    ['Text975', 16, 400, 'normal', false],
    ['Text966', 16, 400, 'normal', false],
    ['Text976', 16, 400, 'normal', false],
    ['Text957', 16, 400, 'normal', false],
    ['Text956', 16, 700, 'normal', false],
    ['Text965', 16, 700, 'normal', false],
    ['Label1', 12, 400, 'italic', false],
    ['Label2', 12, 400, 'italic', false],
    ['Label3', 12, 400, 'italic', false],
    ['Label4', 12, 700, 'italic', false],
    ['Label7', 12, 400, 'italic', false],
    ['Label8', 12, 400, 'italic', false],
    ['Label9', 12, 700, 'italic', false],
    ['Label13', 12, 400, 'italic', false],
    ['Label11', 12, 400, 'italic', true],
    ['Label5', 12, 400, 'italic', false],
    ['Option1', 12, 400, 'italic', false],
    ['Option2', 12, 400, 'italic', false],
    ['Option3', 12, 400, 'italic', false],
    ['Option4', 12, 400, 'italic', false],
    ['Command1', 12, 400, 'normal', false],
];

test('fonts in their sizes and styles, from faces carried inside the page', async () => {
    for (const [name, size, weight, style, underlined] of fonts) {
        const font = await driver.evaluate((name) => {
            const s = getComputedStyle(document.getElementById(name));
            return {
                size: parseFloat(s.fontSize),
                weight: Number(s.fontWeight),
                style: s.fontStyle,
                underlined: s.textDecorationLine.includes('underline'),
                family: s.fontFamily,
            };
        }, name);
        assert.deepEqual({ ...font, family: undefined }, { size, weight, style, underlined, family: undefined }, name);
        assert.match(font.family, /^"?Verdana"?,/, name);
    }
    // Every face the page declares is inside it and has loaded: nothing falls back unseen.
    const faces = await driver.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].map((f) => ({ family: f.family, status: f.status }));
    });
    assert.ok(faces.length > 0);
    for (const face of faces) assert.equal(face.status, 'loaded', JSON.stringify(face));
    const sources = await driver.evaluate(() =>
        [...document.styleSheets]
            .flatMap((sheet) => [...sheet.cssRules])
            .filter((rule) => rule instanceof CSSFontFaceRule)
            .flatMap((rule) =>
                [...rule.style.getPropertyValue('src').matchAll(/url\(\s*"?([a-z]+):/g)].map((m) => m[1]),
            ),
    );
    assert.ok(sources.length > 0 && sources.every((scheme) => scheme === 'data'), JSON.stringify(sources));
});

test('caption colours', async () => {
    const colours = [
        ['Label4', 'rgb(64, 64, 64)'],
        ['Label9', 'rgb(64, 64, 64)'],
        ['Label11', 'rgb(64, 64, 64)'],
        ['Label5', 'rgb(128, 128, 128)'],
        ['Label13', 'rgb(255, 0, 0)'],
    ];
    for (const [name, colour] of colours) {
        assert.equal((await driver.coloursOf(name)).fore, colour, name);
    }
});

// What a screen reader announces: each box by the caption above it, the options and the button
// by their captions.
test('every input and output box, option and the button has its caption as accessible name', async () => {
    const named = [
        ['textbox', 'initial slope', 'Text967'],
        ['textbox', 'response', 'Text975'],
        ['textbox', 'concentration', 'Text966'],
        ['textbox', 'Max conc (nM)', 'Text956'],
        ['textbox', 'expected max signal', 'Text976'],
        ['textbox', 'tested capture level', 'Text957'],
        ['textbox', 'Capture level (RU)', 'Text965'],
        ['radio', 'slow', 'Option1'],
        ['radio', 'mild', 'Option2'],
        ['radio', 'fast', 'Option3'],
        ['radio', 'wink', 'Option4'],
        ['button', 'Calculate', 'Command1'],
    ];
    for (const [role, name, control] of named) {
        assert.deepEqual(await driver.findByRole(role, name), [control], `${role} "${name}"`);
    }
});
