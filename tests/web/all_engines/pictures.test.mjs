// SPDX-License-Identifier: MIT
// Level: every engine. It exercises the pixels each engine paints: thumbnails, lines and the
// About picture, at two device scales.
// What the page paints: the four curve thumbnails pixel for pixel at every listed column, the
// grey lines of the plus signs and arrows, and the About picture over everything.
import assert from 'node:assert/strict';

import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { PageDriver } from '../lib/page_driver.mjs';
import { workedRow } from '../lib/worked_rows.mjs';
import { hex, screenPixels } from '../lib/screen_pixels.mjs';

let browser;
let driver;
useBrowser({
    launched: (launched) => {
        browser = launched;
    },
    beforeEach: async () => {
        driver = await PageDriver.open(browser, { deviceScaleFactor: 1 });
    },
    afterEach: () => driver.close(),
});

const paper = 0xffffff;
const ink = 0x0000ff;

// The published rows of each curve at selected columns: first and last column, then the top
// and bottom of the curve's run in that column for slow, mild, fast and wink.
const listedColumns = [
    [
        0,
        4,
        [
            [36, 36],
            [36, 36],
            [36, 36],
            [36, 36],
        ],
    ],
    [
        5,
        5,
        [
            [34, 36],
            [34, 36],
            [34, 36],
            [32, 36],
        ],
    ],
    [
        6,
        6,
        [
            [28, 33],
            [28, 33],
            [28, 33],
            [24, 31],
        ],
    ],
    [
        7,
        7,
        [
            [25, 28],
            [25, 28],
            [24, 27],
            [19, 23],
        ],
    ],
    [
        8,
        8,
        [
            [21, 24],
            [21, 24],
            [20, 24],
            [16, 19],
        ],
    ],
    [
        9,
        9,
        [
            [18, 21],
            [18, 21],
            [18, 20],
            [13, 15],
        ],
    ],
    [
        10,
        10,
        [
            [17, 18],
            [17, 18],
            [16, 17],
            [12, 13],
        ],
    ],
    [
        12,
        12,
        [
            [13, 15],
            [14, 15],
            [13, 14],
            [10, 11],
        ],
    ],
    [
        14,
        14,
        [
            [11, 12],
            [12, 12],
            [11, 12],
            [10, 10],
        ],
    ],
    [
        16,
        16,
        [
            [10, 11],
            [10, 11],
            [10, 11],
            [9, 9],
        ],
    ],
    [
        19,
        19,
        [
            [9, 9],
            [9, 9],
            [9, 10],
            [9, 9],
        ],
    ],
    [
        22,
        22,
        [
            [9, 9],
            [9, 9],
            [9, 9],
            [9, 10],
        ],
    ],
    [
        24,
        24,
        [
            [9, 9],
            [9, 9],
            [9, 9],
            [13, 15],
        ],
    ],
    [
        26,
        26,
        [
            [9, 9],
            [9, 9],
            [10, 10],
            [17, 18],
        ],
    ],
    [
        28,
        28,
        [
            [9, 9],
            [9, 9],
            [10, 10],
            [20, 21],
        ],
    ],
    [
        33,
        33,
        [
            [9, 9],
            [10, 10],
            [11, 11],
            [25, 26],
        ],
    ],
    [
        39,
        39,
        [
            [9, 9],
            [10, 10],
            [12, 12],
            [30, 30],
        ],
    ],
    [
        47,
        47,
        [
            [9, 9],
            [11, 11],
            [13, 13],
            [33, 33],
        ],
    ],
    [
        51,
        51,
        [
            [9, 9],
            [11, 11],
            [14, 14],
            [34, 34],
        ],
    ],
    [
        58,
        58,
        [
            [9, 9],
            [11, 11],
            [15, 15],
            [35, 35],
        ],
    ],
    [
        61,
        61,
        [
            [9, 9],
            [12, 12],
            [15, 15],
            [35, 35],
        ],
    ],
    [
        67,
        67,
        [
            [9, 9],
            [12, 12],
            [16, 16],
            [35, 35],
        ],
    ],
];

// The one run of blue in a column, or a description of what else is there.
function blueRun(image, x) {
    let run = null;
    let ended = false;
    for (let y = 0; y < image.height; ++y) {
        const pixel = image.at(x, y);
        if (pixel === ink) {
            if (ended) return 'two runs';
            run = run ? [run[0], y] : [y, y];
        } else if (pixel === paper) {
            ended = ended || run !== null;
        } else {
            return `${hex(pixel)} at row ${y}`;
        }
    }
    return run ?? 'no blue';
}

test('each thumbnail shows its curve at every listed column, in blue on white only', async () => {
    for (const [index, name] of ['Picture1', 'Picture2', 'Picture3', 'Picture4'].entries()) {
        const box = await driver.box(name);
        const image = await screenPixels(driver, { x: box.left + 2, y: box.top + 2, width: 68, height: 44 });
        for (const [firstX, lastX, rows] of listedColumns) {
            for (let x = firstX; x <= lastX; ++x) {
                assert.deepEqual(blueRun(image, x), rows[index], `${name} column ${x}`);
            }
        }
        for (let x = 0; x < 68; ++x)
            assert.equal(typeof blueRun(image, x), 'object', `${name} column ${x}: ${blueRun(image, x)}`);
    }
});

// On a screen of twice the density each picture pixel becomes a 2 x 2 block, not a blur.
test('at device scale 2 the thumbnails are the same pixels, doubled', async () => {
    const sharp = await PageDriver.open(browser, { deviceScaleFactor: 2 });
    try {
        for (const name of ['Picture1', 'Picture2', 'Picture3', 'Picture4']) {
            const box = await driver.box(name);
            const rect = { x: box.left + 2, y: box.top + 2, width: 68, height: 44 };
            const single = await screenPixels(driver, rect);
            const double = await screenPixels(sharp, rect, 2);
            for (let y = 0; y < 88; ++y) {
                for (let x = 0; x < 136; ++x) {
                    if (double.at(x, y) !== single.at(x >> 1, y >> 1)) {
                        assert.fail(`${name} device pixel ${x},${y}: ${hex(double.at(x, y))}`);
                    }
                }
            }
        }
    } finally {
        await sharp.close();
    }
});

// Line, its frame's corner and its ends, in twips from that corner.
const frameCorners = { Frame2: [120, 2040], Frame3: [360, 3720] };
const lines = [
    ['Line4', 'Frame2', 1680, 960, 1920, 960],
    ['Line5', 'Frame2', 1800, 840, 1800, 1080],
    ['Line8', 'Frame2', 3360, 960, 3600, 960],
    ['Line9', 'Frame2', 3480, 840, 3480, 1080],
    ['Line1', 'Frame2', 5040, 960, 5400, 960],
    ['Line2', 'Frame2', 5280, 840, 5400, 960],
    ['Line3', 'Frame2', 5280, 1080, 5400, 960],
    ['Line11', 'Frame3', 2160, 960, 2400, 960],
    ['Line10', 'Frame3', 2280, 840, 2280, 1080],
    ['Line14', 'Frame3', 4320, 960, 4680, 960],
    ['Line13', 'Frame3', 4560, 840, 4680, 960],
    ['Line12', 'Frame3', 4560, 1080, 4680, 960],
];

test('the twelve lines are painted grey from end to end', async () => {
    const image = await screenPixels(driver, { x: 0, y: 0, width: 493, height: 400 });
    for (const [name, frame, x1, y1, x2, y2] of lines) {
        const [left, top] = frameCorners[frame];
        const from = [(left + x1) / 15, (top + y1) / 15];
        const to = [(left + x2) / 15, (top + y2) / 15];
        const step = [Math.sign(to[0] - from[0]), Math.sign(to[1] - from[1])];
        // Horizontal, vertical or at 45 degrees: every pixel of the run lies on the line.
        for (let p = [...from]; ; p = [p[0] + step[0], p[1] + step[1]]) {
            assert.equal(hex(image.at(p[0], p[1])), '#808080', `${name} at ${p}`);
            if (p[0] === to[0] && p[1] === to[1]) break;
        }
    }
});

test('a click on a thumbnail selects no class', async () => {
    for (const name of ['Picture1', 'Picture3', 'Picture4']) {
        await driver.click(name);
        assert.equal((await driver.state()).selectedClass, 'Option2', name);
    }
});

test('About covers the whole window area, and a click anywhere on it hides it again', async () => {
    await driver.calculate(workedRow('both_too_low').inputs);
    // A further click on "Calculate" would now change the suggestions.
    await driver.enter('Text966', '20');
    const before = await driver.state();
    const colours = [await driver.coloursOf('Text956'), await driver.coloursOf('Text965')];

    await driver.click('Label5');
    assert.equal((await driver.state()).aboutShown, true);
    const origin = await driver.formOrigin();
    const uncovered = await driver.evaluate(({ x, y }) => {
        const about = document.getElementById('Picture5');
        const missed = [];
        for (let py = 0; py < 400; py += 7) {
            for (let px = 0; px < 493; px += 7) {
                if (!about.contains(document.elementFromPoint(x + px + 0.5, y + py + 0.5))) missed.push([px, py]);
            }
        }
        return missed;
    }, origin);
    assert.deepEqual(uncovered, []);

    // The picture itself, unscaled, 2 pixels in from the sunken border: left of the cards its
    // light blue bands are 17 pixels wide and the pale ones between them 16.
    // The picture is decoded on first show; a person sees it a frame later.
    await driver.waitFor(() => document.querySelector('#Picture5 img').complete);
    const shown = await screenPixels(driver, { x: 0, y: 0, width: 84, height: 400 });
    for (const row of [20, 140, 300]) {
        const runs = [];
        for (let x = 2; x < 83; ++x) {
            const colour = hex(shown.at(x, row + 2));
            if (runs.length && runs.at(-1)[0] === colour) ++runs.at(-1)[1];
            else runs.push([colour, 1]);
        }
        for (const [colour, width] of runs.slice(1, -1)) {
            assert.equal(width, colour === '#C7E4F0' ? 17 : 16, `row ${row}: ${JSON.stringify(runs)}`);
        }
    }

    // Where "Calculate" lies under the picture: the click closes the picture and calculates nothing.
    await driver.click('Command1');
    assert.deepEqual(await driver.state(), { ...before, aboutShown: false });
    assert.deepEqual([await driver.coloursOf('Text956'), await driver.coloursOf('Text965')], colours);
});
