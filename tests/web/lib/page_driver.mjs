// SPDX-License-Identifier: MIT
// Opens the page from disk in one of three engines and drives it as a person would: keys typed
// on the keyboard, mouse clicks at points of the page. Everything is read back from the DOM.
// The tests see only PageDriver; each engine's own ways and quirks stay in lib/engines/.
// BINDORA_BROWSER chooses the engine: chromium (the default), firefox or webkit.
import { mustExist, pagePath, pageUrl } from './build_paths.mjs';

export const engines = ['chromium', 'firefox', 'webkit'];
export const engine = process.env.BINDORA_BROWSER || 'chromium';
if (!engines.includes(engine)) {
    throw new Error(`BINDORA_BROWSER is "${engine}": it must be one of ${engines.join(', ')}`);
}

// One browser of the chosen engine (or of the one named); every PageDriver.open on it is a page
// of its own.
export async function launchBrowser(name = engine) {
    if (name === 'webkit') return (await import('./engines/webkit.mjs')).launchWebKit();
    return (await import('./engines/puppeteer.mjs')).launchPuppeteer(name);
}

export const inputBoxes = ['Text967', 'Text975', 'Text966', 'Text976', 'Text957'];
export const outputBoxes = ['Text956', 'Text965'];
export const allBoxes = [...inputBoxes.slice(0, 3), 'Text956', ...inputBoxes.slice(3), 'Text965'];

// One calculation as typed into the window: class option and the five inputs.
export function typedInputs(option, slope, response, concentration, maxSignal, testedCapture) {
    return { option, slope, response, concentration, maxSignal, testedCapture };
}

// Loaded, and when it is the planner's page, wired up.
const loaded = () =>
    document.readyState === 'complete' &&
    (document.documentElement.dataset.ready === 'true' || !document.getElementById('Form1'));

// The page saves a planned table by clicking a download link. No engine is left to save it:
// the click is caught and its link noted, and the test reads the bytes behind the link (the same
// way in every engine; WebDriver has no download events).
function catchDownloads() {
    if (window.bindoraTestDownloads) return;
    const caught = [];
    window.bindoraTestDownloads = caught;
    window.addEventListener(
        'click',
        (event) => {
            const link = event.target instanceof Element ? event.target.closest('a[download]') : null;
            if (!link) return;
            event.preventDefault();
            caught.push({ name: link.download, href: link.href });
        },
        true,
    );
}

// How a found element is reported: its control name, else its id or tag.
const describeElement = (element) => element.dataset.control || element.id || element.tagName.toLowerCase();

export class PageDriver {
    #page;

    constructor(page, url) {
        this.engine = page.engine;
        this.url = url;
        this.#page = page;
    }

    // A fresh page (in WebKit a fresh document in a kept session): nothing carries over from
    // another test. `url` opens another page instead of the built one.
    static async open(browser, { url, width = 800, height = 640, deviceScaleFactor = 1 } = {}) {
        if (url === undefined) mustExist(pagePath);
        const target = url ?? pageUrl;
        const page = await browser.newPage({ width, height, deviceScaleFactor });
        const driver = new PageDriver(page, target);
        try {
            await page.goto(target);
            // What the page keeps in the browser (a header's column choices) is kept per origin,
            // which a kept session shares with the test before: each test starts without it.
            await driver.evaluate(() => {
                try {
                    window.localStorage.clear();
                } catch (error) {
                    // A browser that keeps nothing for the page has nothing to clear.
                }
            });
            await driver.#afterLoad();
        } catch (error) {
            await page.close();
            throw error;
        }
        return driver;
    }

    // Loaded, and painted once: a person meets the page no sooner. A browser gives `autofocus`
    // its focus in its first rendering update after the load, which can come later (seen in
    // WebKit with an empty shader cache, as every new browser has one): a Tab pressed before
    // went elsewhere, and the focus then jumped back to the first box.
    async #afterLoad() {
        await this.waitFor(loaded);
        await this.evaluate(
            () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
        );
        await this.evaluate(catchDownloads);
    }

    close() {
        return this.#page.close();
    }

    // Loads the page again and waits until it is ready.
    async reload() {
        await this.#page.reload();
        await this.#afterLoad();
    }

    // fn(arg) run in the page; a promise it returns is awaited. Arguments and results are JSON.
    evaluate(fn, arg) {
        return this.#page.evaluate(fn, arg);
    }

    // Until fn(arg) in the page gives something truthy, which is returned.
    async waitFor(fn, arg, { timeout = 10000 } = {}) {
        const deadline = Date.now() + timeout;
        for (;;) {
            const value = await this.evaluate(fn, arg);
            if (value) return value;
            if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for ${fn}`);
            await new Promise((resolve) => setTimeout(resolve, 25));
        }
    }

    title() {
        return this.#page.title();
    }

    // The element's text as rendered (innerText).
    text(selector) {
        return this.evaluate((selector) => {
            const element = document.querySelector(selector);
            if (!element) throw new Error(`no element ${selector}`);
            return element.innerText;
        }, selector);
    }

    // PNG of a rectangle of the view in CSS pixels, at the page's device scale.
    screenshot(clip) {
        return this.#page.screenshot(clip);
    }

    // Chooses the file for a file input, as the file chooser would: set on the input through
    // the engine's protocol (DevTools, BiDi), in WebKit by typing its path (WebDriver's way).
    chooseFile(selector, file) {
        return this.#page.setFile(selector, file);
    }

    // The download links the page clicked since it was loaded: { name, href }.
    downloads() {
        return this.evaluate(() => window.bindoraTestDownloads);
    }

    // The bytes a download link offers.
    async downloadBytes({ href }) {
        const base64 = await this.evaluate(async (href) => {
            const bytes = new Uint8Array(await (await fetch(href)).arrayBuffer());
            let binary = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
                binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
            return btoa(binary);
        }, href);
        return Buffer.from(base64, 'base64');
    }

    // The elements a screen reader knows by this role and name (exactly), by control name:
    // Chromium's accessibility tree and Firefox's BiDi locator are searched; WebKit is asked for
    // the computed role and label of each element that can take the focus or names a role.
    findByRole(role, name) {
        return this.#page.findByRole(role, name, describeElement);
    }

    // Every URL the page asked for since it was opened: the engine's own network events in
    // Chromium and Firefox; in WebKit, whose driver reports none, what reached the refusing
    // proxy it was given, with the documents loaded and the page's resource timing.
    requests() {
        return this.#page.requests();
    }

    // Settles once the page has asked for url (as requests() would list it), and fails if it has
    // not within `timeout` ms: call it before whatever makes the request.
    requested(url, { timeout = 10000 } = {}) {
        return this.#page.requested(url, timeout);
    }

    // Chromium only: the accessibility tree, in reading order ({role, name, description,
    // invalid, checked, children}).
    accessibilityTree() {
        return this.#page.accessibilityTree();
    }

    // Chromium only: [{name, value}] media features as the desktop would set them
    // ('forced-colors': 'active' for a contrast theme); [] ends the emulation.
    emulateMediaFeatures(features) {
        return this.#page.emulateMediaFeatures(features);
    }

    // Chromium only: the page as the browser prints it, PDF bytes.
    pdf(options = {}) {
        return this.#page.pdf(options);
    }

    // The element's border box in CSS pixels from the window area's top-left corner.
    box(id) {
        return this.evaluate((id) => {
            const form = document.getElementById('Form1').getBoundingClientRect();
            const element = document.getElementById(id);
            if (!element) throw new Error(`no element #${id}`);
            const r = element.getBoundingClientRect();
            return { left: r.left - form.left, top: r.top - form.top, width: r.width, height: r.height };
        }, id);
    }

    formOrigin() {
        return this.evaluate(() => {
            const r = document.getElementById('Form1').getBoundingClientRect();
            return { x: r.left, y: r.top };
        });
    }

    // A mouse click at a point of the view, whatever lies on top there.
    clickAt(x, y) {
        return this.#page.click(x, y);
    }

    // A mouse click at a point of the window area.
    async clickWindowAt(x, y) {
        const origin = await this.formOrigin();
        await this.clickAt(origin.x + x, origin.y + y);
    }

    // A click at a point of a control (default: its centre), scrolled into view first where
    // it lies outside, as a person would (the parts below the window may).
    async click(id, at) {
        const r = await this.evaluate((id) => {
            const element = document.getElementById(id);
            if (!element) throw new Error(`no element #${id}`);
            element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
            const { left, top, width, height } = element.getBoundingClientRect();
            return { left, top, width, height };
        }, id);
        const point = at ?? { x: r.width / 2, y: r.height / 2 };
        await this.clickAt(r.left + point.x, r.top + point.y);
    }

    // On the round indicator itself: the middle of a wide option area lies past its caption.
    async selectClass(option) {
        const radio = await this.evaluate((option) => {
            const element = document.querySelector(`input[type=radio][data-control="${option}"]`);
            element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
            const r = element.getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        }, option);
        await this.clickAt(radio.x, radio.y);
    }

    // A key or a chord such as 'Shift+Tab' or 'Control+A'.
    press(key) {
        const keys = key.split('+');
        // A letter pressed with a modifier is the letter's key, not its capital.
        if (keys.length > 1 && /^[A-Z]$/.test(keys.at(-1))) keys[keys.length - 1] = keys.at(-1).toLowerCase();
        return this.#page.press(keys);
    }

    type(text) {
        return this.#page.type(text);
    }

    // Clicks into the box, selects what it holds and types `text` over it ("" empties it).
    async enter(id, text) {
        await this.click(id);
        await this.press('Control+A');
        if (text === '') await this.press('Delete');
        else await this.type(text);
    }

    async enterAll(inputs) {
        await this.selectClass(inputs.option);
        await this.enter('Text967', inputs.slope);
        await this.enter('Text975', inputs.response);
        await this.enter('Text966', inputs.concentration);
        await this.enter('Text976', inputs.maxSignal);
        await this.enter('Text957', inputs.testedCapture);
    }

    async calculate(inputs) {
        await this.enterAll(inputs);
        await this.click('Command1');
    }

    // Everything the user can see change: texts, message line, class, About picture, focus.
    state() {
        return this.evaluate((boxes) => {
            const texts = Object.fromEntries(boxes.map((id) => [id, document.getElementById(id).value]));
            const checked = document.querySelector('input[type=radio][name=dissociation]:checked');
            const about = document.getElementById('Picture5');
            return {
                texts,
                message: document.getElementById('Label13').textContent,
                selectedClass: checked ? checked.dataset.control : null,
                aboutShown: !about.hidden && getComputedStyle(about).display !== 'none',
            };
        }, allBoxes);
    }

    texts() {
        return this.state().then((s) => s.texts);
    }

    message() {
        return this.evaluate(() => document.getElementById('Label13').textContent);
    }

    // The control that has the focus, by its control name (a radio answers for its option).
    focusName() {
        return this.evaluate(() => {
            const active = document.activeElement;
            if (!active || active === document.body) return null;
            return active.dataset.control || active.id || active.closest('[id]')?.id || active.tagName;
        });
    }

    selection(id) {
        return this.evaluate((id) => {
            const box = document.getElementById(id);
            return { start: box.selectionStart, length: box.selectionEnd - box.selectionStart };
        }, id);
    }

    // Text and background colour as the browser paints them (computed rgb() values).
    coloursOf(id) {
        return this.evaluate((id) => {
            const style = getComputedStyle(document.getElementById(id));
            return { fore: style.color, back: style.backgroundColor };
        }, id);
    }

    // What a CSS colour, such as a system colour keyword, computes to on this page.
    computedColour(cssColour) {
        return this.evaluate((cssColour) => {
            const probe = document.createElement('span');
            probe.style.color = cssColour;
            document.body.append(probe);
            const colour = getComputedStyle(probe).color;
            probe.remove();
            return colour;
        }, cssColour);
    }
}

export const black = 'rgb(0, 0, 0)';
export const red = 'rgb(255, 0, 0)';
export const white = 'rgb(255, 255, 255)';
export const alertColours = { fore: black, back: red };

// The output boxes' normal colours: the system highlight colour on white.
export async function normalColours(driver) {
    return { fore: await driver.computedColour('Highlight'), back: white };
}

// Requests other than the page itself and data: or blob: URLs the page made for itself.
export async function strayRequests(driver) {
    return (await driver.requests()).filter((url) => url !== driver.url && !/^(data|blob):/.test(url));
}
