// SPDX-License-Identifier: MIT
// Opens the page from disk in the system Chromium and drives it as a person would: keys typed
// on the keyboard, mouse clicks at points of the page. Everything is read back from the DOM.
import { chromiumPath, mustExist, pagePath, pageUrl } from './build_paths.mjs';

const { chromium } = await import('playwright-core').catch(() => {
    throw new Error('playwright-core is missing: run `npm ci --prefix tests/web` (the test command does)');
});

export async function launchBrowser() {
    return chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'], headless: true });
}

export const inputBoxes = ['Text967', 'Text975', 'Text966', 'Text976', 'Text957'];
export const outputBoxes = ['Text956', 'Text965'];
export const allBoxes = [...inputBoxes.slice(0, 3), 'Text956', ...inputBoxes.slice(3), 'Text965'];

// One calculation as typed into the window: class option and the five inputs.
export function typedInputs(option, slope, response, concentration, maxSignal, testedCapture) {
    return { option, slope, response, concentration, maxSignal, testedCapture };
}

export class PageDriver {
    constructor(context, page) {
        this.context = context;
        this.page = page;
        this.requests = [];
        page.on('request', (request) => this.requests.push(request.url()));
    }

    // A fresh context each time: nothing carries over from another test.
    static async open(browser, { width = 800, height = 640, deviceScaleFactor = 1 } = {}) {
        mustExist(pagePath);
        const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor, acceptDownloads: true });
        const driver = new PageDriver(context, await context.newPage());
        await driver.page.goto(pageUrl);
        await driver.page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
        return driver;
    }

    close() {
        return this.context.close();
    }

    // The element's border box in CSS pixels from the window area's top-left corner.
    box(id) {
        return this.page.evaluate((id) => {
            const form = document.getElementById('Form1').getBoundingClientRect();
            const element = document.getElementById(id);
            if (!element) throw new Error(`no element #${id}`);
            const r = element.getBoundingClientRect();
            return { left: r.left - form.left, top: r.top - form.top, width: r.width, height: r.height };
        }, id);
    }

    async formOrigin() {
        return this.page.evaluate(() => {
            const r = document.getElementById('Form1').getBoundingClientRect();
            return { x: r.left, y: r.top };
        });
    }

    // A mouse click at a point of the window area, whatever lies on top there.
    async clickWindowAt(x, y) {
        const origin = await this.formOrigin();
        await this.page.mouse.click(origin.x + x, origin.y + y);
    }

    // A click at a point of a control (default: its centre).
    async click(id, at) {
        const b = await this.box(id);
        const point = at ?? { x: b.width / 2, y: b.height / 2 };
        await this.clickWindowAt(b.left + point.x, b.top + point.y);
    }

    // On the round indicator itself: the middle of a wide option area lies past its caption.
    async selectClass(option) {
        const radio = await this.page.evaluate((option) => {
            const form = document.getElementById('Form1').getBoundingClientRect();
            const r = document.querySelector(`input[type=radio][data-control="${option}"]`).getBoundingClientRect();
            return { x: r.left - form.left + r.width / 2, y: r.top - form.top + r.height / 2 };
        }, option);
        await this.clickWindowAt(radio.x, radio.y);
    }

    press(key) {
        return this.page.keyboard.press(key);
    }

    type(text) {
        return this.page.keyboard.type(text);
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
        return this.page.evaluate((boxes) => {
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
        return this.page.evaluate(() => document.getElementById('Label13').textContent);
    }

    // The control that has the focus, by its control name (a radio answers for its option).
    focusName() {
        return this.page.evaluate(() => {
            const active = document.activeElement;
            if (!active || active === document.body) return null;
            return active.dataset.control || active.id || active.closest('[id]')?.id || active.tagName;
        });
    }

    selection(id) {
        return this.page.evaluate((id) => {
            const box = document.getElementById(id);
            return { start: box.selectionStart, length: box.selectionEnd - box.selectionStart };
        }, id);
    }

    // Text and background colour as the browser paints them (computed rgb() values).
    coloursOf(id) {
        return this.page.evaluate((id) => {
            const style = getComputedStyle(document.getElementById(id));
            return { fore: style.color, back: style.backgroundColor };
        }, id);
    }

    // What a CSS colour, such as a system colour keyword, computes to on this page.
    computedColour(cssColour) {
        return this.page.evaluate((cssColour) => {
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
export function strayRequests(driver) {
    return driver.requests.filter((url) => url !== pageUrl && !/^(data|blob):/.test(url));
}
