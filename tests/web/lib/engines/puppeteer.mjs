// SPDX-License-Identifier: MIT
// Chromium (DevTools protocol) and Firefox (WebDriver BiDi) through puppeteer-core, both the
// system's own browsers; puppeteer-core downloads none. A browser context with its tab is made
// once and kept for the next page when a page closes (a fresh document in the kept tab, as in
// WebKit): making a context and a tab cost more than most tests.
// Each browser has a home folder of its own (see privateHome). A browser that is gone, crashed
// or does not answer fails its command with a BrowserFailure (see puppeteer_failure.mjs).
import { chromiumPath, firefoxPath } from '../build_paths.mjs';
import { BrowserFailure, keepOutput, privateHome } from './browser_failure.mjs';
import { classifyPuppeteerError } from './puppeteer_failure.mjs';

const { default: puppeteer } = await import('puppeteer-core').catch(() => {
    throw new Error('puppeteer-core is missing: run `npm ci --prefix tests/web` (the test command does)');
});

// As long as a WebDriver command may go without an answer: longer than anything the page does at
// one call, so that a command still waiting then was left by the browser.
const protocolSeconds = 60;

const launchOptions = {
    // The sandbox refuses to run as root, as the test command may.
    chromium: { browser: 'chrome', executablePath: chromiumPath, args: ['--no-sandbox'] },
    firefox: { browser: 'firefox', executablePath: firefoxPath },
};

class PuppeteerPage {
    constructor(engine, context, page, browserFailed, classify, keep) {
        this.engine = engine;
        this.context = context;
        this.page = page;
        this.keep = keep;
        this.requestLog = [];
        this.logRequest = (request) => this.requestLog.push(request.url());
        page.on('request', this.logRequest);
        // A page whose process crashed answers nothing more: its commands end at once.
        const crashed = new Promise((resolve, reject) => {
            page.once('error', (error) => reject(classify(new Error(`Page crashed: ${error.message}`))));
        });
        crashed.catch(() => {});
        this.failed = Promise.race([browserFailed, crashed]);
        this.failed.catch(() => {});
        this.classify = classify;
        // Every call of the page's below goes through guard().
        for (const name of [
            'goto',
            'reload',
            'evaluate',
            'title',
            'click',
            'press',
            'type',
            'screenshot',
            'setFile',
            'findByRole',
            'accessibilityTree',
            'emulateMediaFeatures',
            'pdf',
        ]) {
            const call = this[name];
            this[name] = (...args) => this.guard(() => call.apply(this, args));
        }
    }

    async guard(action) {
        try {
            return await Promise.race([action(), this.failed]);
        } catch (error) {
            throw this.classify(error);
        }
    }

    async goto(url) {
        await this.page.goto(url, { waitUntil: 'load' });
    }

    async reload() {
        await this.page.reload({ waitUntil: 'load' });
    }

    evaluate(fn, arg) {
        return this.page.evaluate(fn, arg);
    }

    title() {
        return this.page.title();
    }

    click(x, y) {
        return this.page.mouse.click(x, y);
    }

    async press(keys) {
        const held = keys.slice(0, -1);
        for (const key of held) await this.page.keyboard.down(key);
        await this.page.keyboard.press(keys.at(-1));
        for (const key of held.reverse()) await this.page.keyboard.up(key);
    }

    type(text) {
        return this.page.keyboard.type(text);
    }

    async screenshot(clip) {
        return Buffer.from(await this.page.screenshot({ clip }));
    }

    // Sets the file on the input itself (DevTools' file input files, BiDi's input.setFiles):
    // the chooser dialog a click would open is the browser's, not the page's.
    async setFile(selector, file) {
        const input = await this.page.$(selector);
        if (!input) throw new Error(`no element ${selector}`);
        try {
            await input.uploadFile(file);
        } finally {
            await input.dispose();
        }
    }

    // Puppeteer's ARIA query: the browser's accessibility tree (Chromium) or BiDi's
    // accessibility locator (Firefox).
    async findByRole(role, name, describe) {
        const handles = await this.page.$$(`::-p-aria([name=${JSON.stringify(name)}][role=${JSON.stringify(role)}])`);
        const found = [];
        for (const handle of handles) {
            found.push(await handle.evaluate(describe));
            await handle.dispose();
        }
        return found;
    }

    // Chromium only (the DevTools protocol): the accessibility tree as a screen reader gets it.
    accessibilityTree() {
        this.#chromiumOnly('the accessibility tree');
        return this.page.accessibility.snapshot({ interestingOnly: false });
    }

    // Chromium only: a media feature as a desktop setting would give it, such as forced colours.
    // Through the DevTools protocol itself: puppeteer's own call knows no forced-colors. The
    // emulation lasts as long as its session, kept with the page.
    async emulateMediaFeatures(features) {
        this.#chromiumOnly('media feature emulation');
        this.mediaSession ??= await this.page.createCDPSession();
        await this.mediaSession.send('Emulation.setEmulatedMedia', { features });
    }

    // Chromium only: the page as printed, a PDF.
    async pdf(options) {
        this.#chromiumOnly('printing to PDF');
        return Buffer.from(await this.page.pdf(options));
    }

    #chromiumOnly(what) {
        if (this.engine !== 'chromium') throw new Error(`${what} is asked of Chromium only`);
    }

    async requests() {
        return [...new Set(this.requestLog)];
    }

    async requested(url, timeout) {
        if (this.requestLog.includes(url)) return;
        try {
            await this.page.waitForRequest(url, { timeout });
        } catch (error) {
            if (error.name === 'TimeoutError') throw new Error(`no request to ${url} within ${timeout} ms`);
            throw error;
        }
    }

    // The tab is left on an empty document, with no emulation, no key held and the pointer out
    // of the view, and kept for the next page; should that fail, the context goes.
    close() {
        return this.guard(async () => {
            this.page.off('request', this.logRequest);
            try {
                if (this.mediaSession) {
                    await this.mediaSession.send('Emulation.setEmulatedMedia', { features: [] });
                    await this.mediaSession.detach();
                }
                await this.page.mouse.move(0, 0);
                await this.page.goto('about:blank');
            } catch (error) {
                await this.context.close();
                throw error;
            }
            this.keep({ context: this.context, page: this.page });
        });
    }
}

export async function launchPuppeteer(engine) {
    const home = privateHome(engine);
    let browser;
    try {
        browser = await puppeteer.launch({
            ...launchOptions[engine],
            headless: true,
            timeout: 60000,
            protocolTimeout: protocolSeconds * 1000,
            env: home.env,
        });
    } catch (error) {
        home.remove();
        // Puppeteer's message holds the browser's own output.
        const [reason, ...output] = String(error.message).split('\n');
        throw new BrowserFailure(`${engine} did not start: ${reason}`, {
            cause: error,
            output: output.join('\n').trim(),
        });
    }
    const output = keepOutput(browser.process() ?? {});
    const classify = (error) => classifyPuppeteerError(error, { connected: browser.connected, output: output() });
    let closing = false;
    const browserFailed = new Promise((resolve, reject) => {
        browser.once('disconnected', () => {
            if (!closing) reject(new BrowserFailure(`${engine} is gone (disconnected)`, { output: output() }));
        });
    });
    browserFailed.catch(() => {});
    // Tabs whose page was closed, each in its own context, ready for the next page.
    const kept = [];
    const keep = (tab) => kept.push(tab);
    return {
        engine,
        async newPage({ width, height, deviceScaleFactor }) {
            let context;
            try {
                let page;
                ({ context, page } = kept.pop() ?? {});
                context ??= await Promise.race([browser.createBrowserContext(), browserFailed]);
                page ??= await Promise.race([context.newPage(), browserFailed]);
                await Promise.race([page.setViewport({ width, height, deviceScaleFactor }), browserFailed]);
                // A kept tab may be behind another that a test had open at the same time: in Firefox
                // only the tab in front has the focus, which keys and focus events need.
                if (kept.length) await Promise.race([page.bringToFront(), browserFailed]);
                return new PuppeteerPage(engine, context, page, browserFailed, classify, keep);
            } catch (error) {
                await context?.close().catch(() => {});
                throw classify(error);
            }
        },
        async close() {
            closing = true;
            try {
                await browser.close();
            } finally {
                home.remove();
            }
        },
    };
}
