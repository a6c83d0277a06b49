// SPDX-License-Identifier: MIT
// A large table planned in the page in Chromium, with the page's main thread watched: the
// longest stretch in which the page could run no script (long tasks, and the largest gap
// between the ticks of a 10 ms timer), the time to the planned file, and whether the file is
// byte for byte what bindora-batch writes.
//
// Usage: node bench/web/plan_responsiveness.mjs PAGE_HTML BINDORA_BATCH TABLE
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// The browser driver the page's tests pin (npm ci in tests/web).
const puppeteer = createRequire(path.join(here, '../../tests/web/package.json'))('puppeteer-core');

const [pagePath, batch, table] = process.argv.slice(2);
if (!table) {
    console.error('usage: node bench/web/plan_responsiveness.mjs PAGE_HTML BINDORA_BATCH TABLE');
    process.exit(2);
}

// bindora-batch's output, hashed as it streams (it may be larger than node's largest string).
function nativeDigest() {
    return new Promise((resolve, reject) => {
        const hash = createHash('sha256');
        const child = spawn(batch, [table], { stdio: ['ignore', 'pipe', 'inherit'] });
        child.stdout.on('data', (chunk) => hash.update(chunk));
        child.on('error', reject);
        child.on('close', (status) =>
            status === 0 ? resolve(hash.digest('hex')) : reject(new Error(`bindora-batch: ${status}`)),
        );
    });
}

const browser = await puppeteer.launch({
    executablePath: process.env.BINDORA_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
    headless: true,
});
try {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 60000 });
    // Watch the main thread from before the file is chosen until the planned file is offered.
    await page.evaluate(() => {
        window.watch = { longest: 0, gap: 0, last: performance.now() };
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) watch.longest = Math.max(watch.longest, entry.duration);
        }).observe({ type: 'longtask' });
        setInterval(() => {
            const now = performance.now();
            watch.gap = Math.max(watch.gap, now - watch.last);
            watch.last = now;
        }, 10);
        // Keep the planned file's link from starting a download; the benchmark reads the blob.
        HTMLAnchorElement.prototype.click = function () {};
    });
    const input = await page.$('#planFile');
    const start = Date.now();
    await input.uploadFile(table);
    await page.waitForFunction(
        () =>
            !document.getElementById('planner').hasAttribute('aria-busy') &&
            document.getElementById('planMessage').textContent !== '',
        { timeout: 600000, polling: 200 },
    );
    const seconds = (Date.now() - start) / 1000;
    const message = await page.$eval('#planMessage', (e) => e.textContent);
    const watch = await page.evaluate(() => window.watch);
    const size = await page.evaluate(
        async () => (await (await fetch(document.getElementById('planDownload').href)).blob()).size,
    );
    console.log(`planned in ${seconds.toFixed(1)} s: ${message}`);
    console.log(
        `longest long task ${watch.longest.toFixed(0)} ms; largest gap between 10 ms ticks ${watch.gap.toFixed(0)} ms`,
    );
    console.log(`planned file ${size} bytes`);
    // Byte for byte: the page's file, streamed out in pieces, against bindora-batch's output.
    const hash = createHash('sha256');
    const step = 32 * 1048576;
    for (let at = 0; at < size; at += step) {
        const piece = await page.evaluate(
            async (at, step) => {
                const blob = await (await fetch(document.getElementById('planDownload').href)).blob();
                const bytes = new Uint8Array(await blob.slice(at, at + step).arrayBuffer());
                let text = '';
                for (let i = 0; i < bytes.length; i += 32768)
                    text += String.fromCharCode(...bytes.subarray(i, i + 32768));
                return btoa(text);
            },
            at,
            step,
        );
        hash.update(Buffer.from(piece, 'base64'));
    }
    console.log(`same bytes as bindora-batch: ${hash.digest('hex') === (await nativeDigest()) ? 'yes' : 'NO'}`);
} finally {
    await browser.close();
}
