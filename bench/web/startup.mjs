// SPDX-License-Identifier: MIT
// Start-up of bindora.html against the floor page in Chromium: from navigation to the first
// paint and to ready for input, and both files' sizes. Runs alternate between the two pages, each
// in a fresh browser context opened from file://, and the medians are printed.
//
// Usage: node bench/web/startup.mjs WEB_DIR [RUNS]   (WEB_DIR holds bindora.html)
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { floorPage } from './floor_page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The browser driver the page's tests pin (npm ci in tests/web).
const puppeteer = createRequire(path.join(here, '../../tests/web/package.json'))('puppeteer-core');

const [webDir, runsText = '25'] = process.argv.slice(2);
if (!webDir) {
    console.error('usage: node bench/web/startup.mjs WEB_DIR [RUNS]');
    process.exit(2);
}
const runs = Number(runsText);
const bindoraPath = path.join(webDir, 'bindora.html');
const scratch = mkdtempSync(path.join(os.tmpdir(), 'bindora-floor-'));
const floorPath = path.join(scratch, 'floor.html');
writeFileSync(floorPath, floorPage(readFileSync(bindoraPath, 'utf8')));

const pages = {
    Bindora: { url: pathToFileURL(bindoraPath).href, mark: 'bindora-ready', file: bindoraPath },
    floor: { url: pathToFileURL(floorPath).href, mark: 'floor-ready', file: floorPath },
};

// Milliseconds from the navigation's start to the first paint, the first contentful paint and
// the page's ready mark, whenever each of them comes.
async function measure(browser, { url, mark }) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 640 });
    await page.goto(url);
    const times = await page.waitForFunction((mark) => {
        const paints = Object.fromEntries(performance.getEntriesByType('paint').map((e) => [e.name, e.startTime]));
        const ready = performance.getEntriesByName(mark, 'mark')[0];
        if (!ready || !paints['first-paint'] || !paints['first-contentful-paint']) return null;
        return { paint: paints['first-paint'], contentful: paints['first-contentful-paint'], ready: ready.startTime };
    }, { polling: 50 }, mark).then((handle) => handle.jsonValue());
    await context.close();
    return times;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const browser = await puppeteer.launch({
    browser: 'chrome', executablePath: process.env.BINDORA_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'], headless: true,
});
const results = { Bindora: [], floor: [] };
try {
    // One unmeasured load of each warms the file cache and the browser's code caches alike.
    for (const name of Object.keys(pages)) await measure(browser, pages[name]);
    for (let round = 0; round < runs; ++round) {
        const order = round % 2 ? ['floor', 'Bindora'] : ['Bindora', 'floor'];
        for (const name of order) results[name].push(await measure(browser, pages[name]));
    }
} finally {
    await browser.close();
    rmSync(scratch, { recursive: true, force: true });
}

const sizes = { Bindora: statSync(bindoraPath).size, floor: Buffer.byteLength(floorPage(readFileSync(bindoraPath, 'utf8'))) };
const row = (label, values, digits = 1) => console.log(label.padEnd(34) + values.map((v) => v.toFixed(digits).padStart(12)).join(''));
console.log(`medians of ${runs} runs each`.padEnd(34) + ['first paint', 'contentful', 'ready', 'KiB'].map((h) => h.padStart(12)).join(''));
const medians = {};
for (const name of ['Bindora', 'floor']) {
    medians[name] = ['paint', 'contentful', 'ready'].map((key) => median(results[name].map((r) => r[key])));
    row(`${name} (ms, file size)`, [...medians[name], sizes[name] / 1024]);
}
row('ratio Bindora / floor', [...medians.Bindora.map((v, i) => v / medians.floor[i]), sizes.Bindora / sizes.floor], 3);
