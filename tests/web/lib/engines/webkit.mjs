// SPDX-License-Identifier: MIT
// WebKit through its WebDriver server: WebKitWebDriver starts MiniBrowser, which has no headless
// mode, on a private X server that this file starts too (never the display of the window's
// tests, which depend on the focus). A driver serves one session at a time, so a page opened
// while another is still open gets a driver of its own; a closed page's session is kept and the
// next page is loaded into it afresh. A screen of another density needs a browser started with
// another GDK_SCALE, so densities never share a driver. Each driver with its MiniBrowser has a
// home folder of its own (see privateHome). Everything stops with the browser, or with node
// however it ends. A driver or X server that dies or does not start is a BrowserFailure whose
// message ends with what it wrote last.
import { spawn } from 'node:child_process';
import net from 'node:net';
import os from 'node:os';
import { setTimeout as delay } from 'node:timers/promises';

import { miniBrowserPath, webKitDriverPath, xvfbPath } from '../build_paths.mjs';
import { cropImage, decodePng, encodePng } from '../png.mjs';
import { BrowserFailure, keepOutput, privateHome } from './browser_failure.mjs';
import { fetchWithin } from './fetch_within.mjs';
import { startRequestLog } from './request_log.mjs';
import { WebDriverSession } from './webdriver.mjs';

// Process groups started here and not yet stopped: killed when node exits, whatever the reason;
// and the home folders they used.
const liveGroups = new Set();
const liveHomes = new Set();
process.on('exit', () => {
    for (const pid of liveGroups) killGroup(pid, 'SIGKILL');
    for (const home of liveHomes) home.remove();
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.once(signal, () => process.exit(128 + os.constants.signals[signal]));
}

function killGroup(pid, signal) {
    try {
        process.kill(-pid, signal);
    } catch {
        // Already gone.
    }
}

// A process in a group of its own, so that the browser it starts goes with it.
function spawnGroup(command, args, options) {
    const child = spawn(command, args, { ...options, detached: true });
    child.once('error', () => {}); // a missing program: reported below, without its pid
    if (child.pid === undefined) throw new Error(`cannot start ${command}`);
    liveGroups.add(child.pid);
    child.lastOutput = keepOutput(child);
    child.exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve(signal ?? code)));
    return child;
}

async function stopGroup(child) {
    if (!liveGroups.has(child.pid)) return;
    killGroup(child.pid, 'SIGTERM');
    await Promise.race([child.exited, delay(3000, null, { ref: false })]);
    killGroup(child.pid, 'SIGKILL');
    liveGroups.delete(child.pid);
}

// An X server on a display number it picks itself (-displayfd): no race with other servers.
// -noreset: by default the server starts over when its last client leaves, and refuses whoever
// connects meanwhile, such as the MiniBrowser that replaces one that did not come up.
async function startXServer() {
    const server = spawnGroup(
        xvfbPath,
        ['-displayfd', '3', '-screen', '0', '2560x2048x24', '-nolisten', 'tcp', '-noreset'],
        { stdio: ['ignore', 'pipe', 'pipe', 'pipe'] },
    );
    let written = '';
    const display = await Promise.race([
        new Promise((resolve) =>
            server.stdio[3].on('data', (data) => {
                written += data;
                if (written.includes('\n')) resolve(written.trim());
            }),
        ),
        server.exited.then((status) => {
            throw new BrowserFailure(`Xvfb stopped (${status})`, { output: server.lastOutput() });
        }),
        delay(20000, null, { ref: false }).then(() => {
            throw new BrowserFailure('Xvfb did not report a display within 20 s', { output: server.lastOutput() });
        }),
    ]).catch(async (error) => {
        await stopGroup(server);
        throw error;
    });
    return { server, display: `:${display}` };
}

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.once('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// WebKitWebDriver on a free port, answering. The port is free when chosen; should another
// process take it first, the driver stops and the next port is tried.
async function startDriver(display, scale, home) {
    const env = { ...home.env, DISPLAY: display, GDK_BACKEND: 'x11', GDK_SCALE: String(scale) };
    delete env.WAYLAND_DISPLAY;
    delete env.XAUTHORITY;
    for (let attempt = 1; ; ++attempt) {
        const port = await freePort();
        const driver = spawnGroup(webKitDriverPath, [`--port=${port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
        const base = `http://127.0.0.1:${port}`;
        const deadline = Date.now() + 20000;
        let stopped = false;
        driver.exited.then(() => {
            stopped = true;
        });
        while (!stopped && Date.now() < deadline) {
            try {
                // A driver that listens and never answers would hold a plain fetch for minutes.
                const status = JSON.parse((await fetchWithin(`${base}/status`, {}, 5)).text);
                // Ready, and ours: had the port been taken by another driver first, ours has ended
                // and the answer was the other one's.
                if (status.value?.ready && !stopped) return { driver, base };
            } catch {
                // Not listening yet.
            }
            await delay(50);
        }
        await stopGroup(driver);
        if (!stopped || attempt === 3) {
            throw new BrowserFailure(`WebKitWebDriver did not answer on port ${port}`, { output: driver.lastOutput() });
        }
    }
}

// One driver with its session, serving one page at a time.
class Slot {
    constructor(scale, server) {
        this.scale = scale;
        this.server = server;
        this.busy = false;
    }

    // What the driver (with the MiniBrowser it started, which writes to the same place) and the
    // X server wrote last.
    output() {
        return [
            ['WebKitWebDriver and MiniBrowser', this.driver],
            ['Xvfb', this.server],
        ]
            .map(([name, child]) => [name, child?.lastOutput() ?? ''])
            .filter(([, output]) => output)
            .map(([name, output]) => `${name}:\n${output}`)
            .join('\n');
    }

    async start(display) {
        this.requestLog = await startRequestLog();
        this.home = privateHome('webkit');
        liveHomes.add(this.home);
        const { driver, base } = await startDriver(display, this.scale, this.home);
        this.driver = driver;
        this.session = await WebDriverSession.create(
            base,
            {
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
                // Every request goes to the log, loopback's too (no test serves a page of its
                // own). No noProxy list: MiniBrowser copies that list as if it ended in a null
                // pointer, which it does not, and read past its end it crashed at start in
                // about one start in eight (a core showed it in webkit_network_proxy_settings_new),
                // leaving the driver waiting for a browser that was gone.
                proxy: {
                    proxyType: 'manual',
                    httpProxy: this.requestLog.address,
                    sslProxy: this.requestLog.address,
                },
                timeouts: { script: 30000, pageLoad: 30000 },
            },
            30,
            { output: () => this.output() },
        );
    }

    async stop() {
        try {
            await this.session?.delete();
        } catch {
            // The driver may already be gone; it is stopped below either way.
        }
        if (this.driver) await stopGroup(this.driver);
        await this.requestLog?.close();
        if (this.home) {
            this.home.remove();
            liveHomes.delete(this.home);
        }
    }
}

class WebKitPage {
    constructor(slot) {
        this.engine = 'webkit';
        this.slot = slot;
        this.session = slot.session;
        this.scale = slot.scale;
        this.requestsBefore = slot.requestLog.requests.length;
        this.earlierResources = [];
        this.navigations = [];
    }

    // The view (innerWidth x innerHeight) at the size asked for: the window is the view plus
    // MiniBrowser's own bars.
    // The window manager may apply a new size a moment after the driver answers, so the view is
    // looked at again until it has taken it.
    async setViewSize(width, height) {
        const view = () => this.session.execute('return [innerWidth, innerHeight]');
        for (let tries = 0; tries < 3; ++tries) {
            const [innerWidth, innerHeight] = await view();
            if (innerWidth === width && innerHeight === height) return;
            const rect = await this.session.windowRect();
            await this.session.setWindowRect({
                width: rect.width + width - innerWidth,
                height: rect.height + height - innerHeight,
            });
            for (let wait = 0; wait < 20; ++wait) {
                const [w, h] = await view();
                if (w === width && h === height) return;
                await delay(50);
            }
        }
        throw new Error(`MiniBrowser does not take a ${width} x ${height} view`);
    }

    // The requests of a document end with it: keep those it made before it goes.
    async keepResources() {
        try {
            this.earlierResources.push(
                ...(await this.session.execute(
                    'return performance.getEntriesByType("resource").map((entry) => entry.name)',
                )),
            );
        } catch {
            // No document to ask.
        }
    }

    async goto(url) {
        await this.keepResources();
        this.navigations.push(url);
        await this.session.navigate(url);
    }

    async reload() {
        await this.keepResources();
        this.navigations.push(await this.session.command('GET', '/url'));
        await this.session.refresh();
    }

    evaluate(fn, arg) {
        return this.session.evaluate(fn, arg);
    }

    title() {
        return this.session.title();
    }

    click(x, y) {
        return this.session.click(x, y);
    }

    press(keys) {
        return this.session.pressChord(keys);
    }

    type(text) {
        return this.session.type(text);
    }

    // WebDriver shoots the whole view; the part asked for is cut out here.
    // After two frames, so that what the page drew last is on the screen: once, just after the
    // page was ready, a thumbnail's canvas was still blank in the picture.
    async screenshot({ x, y, width, height }) {
        await this.session.evaluate(
            () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
        );
        const view = decodePng(await this.session.screenshot());
        const s = this.scale;
        return encodePng(
            cropImage(view, {
                x: Math.round(x * s),
                y: Math.round(y * s),
                width: Math.round(width * s),
                height: Math.round(height * s),
            }),
        );
    }

    async setFile(selector, file) {
        await this.session.sendKeys(await this.session.findElement(selector), file);
    }

    // WebDriver names one element's role and name; WebKit is asked for every element that can
    // take the focus or names a role.
    async findByRole(role, name, describe) {
        const found = [];
        const candidates = await this.session.findElements(
            'input, button, select, textarea, a[href], [role], [tabindex], [aria-label], [aria-labelledby], img, dialog',
        );
        for (const element of candidates) {
            // An element that is not drawn (hidden) has no role to ask for: WebKit answers
            // with an error.
            const elementRole = await this.session.computedRole(element).catch(() => null);
            if (elementRole !== role) continue;
            if ((await this.session.computedLabel(element)) !== name) continue;
            found.push(await this.session.execute(`return (${describe})(arguments[0])`, [element]));
        }
        return found;
    }

    // What the proxy saw, the documents loaded, and what the page's own resource timing lists
    // (loads from disk, which no proxy sees).
    async requests() {
        let current = [];
        try {
            current = await this.session.execute(
                'return performance.getEntriesByType("resource").map((entry) => entry.name)',
            );
        } catch {
            // No document to ask.
        }
        const proxied = this.slot.requestLog.requests.slice(this.requestsBefore);
        return [...new Set([...this.navigations, ...proxied, ...this.earlierResources, ...current])];
    }

    requested(url, timeout) {
        return this.slot.requestLog.requested(url, timeout);
    }

    // The session stays for the next page; the document goes, and the pointer leaves the view.
    async close() {
        try {
            await this.session.moveMouse(0, 0);
            await this.session.navigate('about:blank');
        } finally {
            this.slot.busy = false;
        }
    }
}

export async function launchWebKit() {
    const { server, display } = await startXServer();
    const slots = [];
    return {
        engine: 'webkit',
        async newPage({ width, height, deviceScaleFactor }) {
            if (!Number.isInteger(deviceScaleFactor)) {
                throw new Error(`WebKit here takes whole device scales only (GDK_SCALE), not ${deviceScaleFactor}`);
            }
            let slot = slots.find((s) => !s.busy && s.scale === deviceScaleFactor);
            // A browser that does not come up (seen now and then on a busy machine: the session
            // is never answered) is stopped and started once more; a second failure is the
            // test's BrowserFailure.
            for (let attempt = 1; !slot; ++attempt) {
                const starting = new Slot(deviceScaleFactor, server);
                try {
                    await starting.start(display);
                    slots.push(starting);
                    slot = starting;
                } catch (error) {
                    await starting.stop();
                    if (attempt === 2) throw error;
                }
            }
            slot.busy = true;
            const page = new WebKitPage(slot);
            try {
                await page.setViewSize(width, height);
            } catch (error) {
                slot.busy = false;
                throw error;
            }
            return page;
        },
        async close() {
            await Promise.all(slots.map((slot) => slot.stop()));
            await stopGroup(server);
        },
    };
}
