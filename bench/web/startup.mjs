// SPDX-License-Identifier: MIT
// Start-up of bindora.html against its own markup with every script taken out (the floor page)
// in Chromium: from navigation to the first paint, and to ready for a click on "Calculate" (the
// page's `bindora-ready` mark, set when the WebAssembly core is ready) against the floor's load.
// Runs alternate between the two pages, each in a fresh browser context opened from file://,
// and the medians are printed.
//
// Usage: node bench/web/startup.mjs WEB_DIR [RUNS]   (WEB_DIR holds bindora.html)
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { scriptFreePage } from './floor_page.mjs';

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
writeFileSync(floorPath, scriptFreePage(readFileSync(bindoraPath, 'utf8')));

const pages = {
    Bindora: { url: pathToFileURL(bindoraPath).href, mark: 'bindora-ready', file: bindoraPath },
    floor: { url: pathToFileURL(floorPath).href, mark: null, file: floorPath },
};

// Milliseconds from the navigation's start to the first paint, the first contentful paint, the
// end of the load event and, for Bindora, its ready mark. Read once the page has them all, through
// observers that see earlier entries too: nothing polls the page while it starts.
function readTimes(mark) {
    return new Promise((resolve) => {
        const times = {};
        const settle = () => {
            const navigation = performance.getEntriesByType('navigation')[0];
            if (navigation && navigation.loadEventEnd > 0) times.load = navigation.loadEventEnd;
            if (
                times.paint !== undefined &&
                times.contentful !== undefined &&
                times.load !== undefined &&
                (!mark || times.ready !== undefined)
            ) {
                resolve(times);
            }
        };
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                if (entry.name === 'first-paint') times.paint = entry.startTime;
                if (entry.name === 'first-contentful-paint') times.contentful = entry.startTime;
            }
            settle();
        }).observe({ type: 'paint', buffered: true });
        if (mark) {
            new PerformanceObserver((list) => {
                for (const entry of list.getEntries()) if (entry.name === mark) times.ready = entry.startTime;
                settle();
            }).observe({ type: 'mark', buffered: true });
        }
        // The load event's end is written after its handlers: look again once it is over.
        if (document.readyState === 'complete') setTimeout(settle, 0);
        else window.addEventListener('load', () => setTimeout(settle, 0));
    });
}

async function measure(browser, { url, mark }) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport({ width: 800, height: 640 });
        await page.goto(url, { waitUntil: 'load' });
        return await page.evaluate(readTimes, mark);
    } finally {
        await context.close();
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const browser = await puppeteer.launch({
    executablePath: process.env.BINDORA_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
    headless: true,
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

const sizes = {
    Bindora: statSync(bindoraPath).size,
    floor: Buffer.byteLength(scriptFreePage(readFileSync(bindoraPath, 'utf8'))),
};
const keys = ['paint', 'contentful', 'load', 'ready'];
const medians = {};
for (const name of ['Bindora', 'floor']) {
    medians[name] = Object.fromEntries(keys.map((key) => [key, median(results[name].map((r) => r[key] ?? r.load))]));
}
const cell = (value, digits) => value.toFixed(digits).padStart(12);
console.log(
    `medians of ${runs} runs each (ms)`.padEnd(28) +
        ['first paint', 'contentful', 'load', 'ready', 'KiB'].map((h) => h.padStart(12)).join(''),
);
for (const name of ['Bindora', 'floor']) {
    console.log(
        name.padEnd(28) + keys.map((key) => cell(medians[name][key], 1)).join('') + cell(sizes[name] / 1024, 1),
    );
}
console.log(
    `${'Bindora / floor'.padEnd(28)}${keys.map((key) => cell(medians.Bindora[key] / medians.floor[key], 3)).join('')}${cell(sizes.Bindora / sizes.floor, 3)}`,
);
console.log(
    `first paint: ${(medians.Bindora.paint / medians.floor.paint).toFixed(3)} times the floor's (aim: at most 1.10)`,
);
console.log(
    `ready for a click: ${(medians.Bindora.ready / medians.floor.load).toFixed(3)} times the floor's load (aim: at most 1.5)`,
);
// The medians of the per-pair ratios, which a slow moment of the machine moves less.
const pairRatio = (key, floorKey) => median(results.Bindora.map((r, i) => r[key] / results.floor[i][floorKey]));
console.log(
    `per-pair medians: first paint ${pairRatio('paint', 'paint').toFixed(3)}, ready / floor load ${pairRatio('ready', 'load').toFixed(3)}`,
);
console.log(
    `load average: ${os
        .loadavg()
        .map((v) => v.toFixed(2))
        .join(' ')}`,
);
