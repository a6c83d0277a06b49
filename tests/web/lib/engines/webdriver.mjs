// SPDX-License-Identifier: MIT
// A small W3C WebDriver client over node's fetch: the commands the page's tests need, no more.

// The key under which WebDriver hands over an element.
const elementKey = 'element-6066-11e4-a52e-4f735466cecf';

// WebDriver's code points for the keys the tests press (the rest are typed as characters).
const keyCodes = {
    Alt: '\uE00A', Backspace: '\uE003', Control: '\uE009', Delete: '\uE017', End: '\uE010',
    Enter: '\uE007', Escape: '\uE00C', Home: '\uE011', Shift: '\uE008', Tab: '\uE004',
    ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

function keyValue(name) {
    if (keyCodes[name]) return keyCodes[name];
    if ([...name].length === 1) return name;
    throw new Error(`no WebDriver key for "${name}"`);
}

export class WebDriverError extends Error {}

// A command that has not answered by then will not: a browser that hangs fails its test with
// the command named instead of running into the test's own time limit.
const commandSeconds = 60;

async function request(base, method, path, body, seconds = commandSeconds) {
    let response;
    try {
        response = await fetch(base + path, {
            method,
            headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(seconds * 1000),
        });
    } catch (error) {
        if (error.name !== 'TimeoutError') throw error;
        throw new WebDriverError(`${method} ${path}: no answer within ${seconds} s`);
    }
    const text = await response.text();
    let reply;
    try {
        reply = JSON.parse(text);
    } catch {
        throw new WebDriverError(`${method} ${path}: HTTP ${response.status}, not JSON: ${text.slice(0, 200)}`);
    }
    if (!response.ok) {
        const { error, message } = reply.value ?? {};
        throw new WebDriverError(`${method} ${path}: ${error ?? response.status}${message ? `: ${message}` : ''}`);
    }
    return reply.value;
}

export class WebDriverSession {
    constructor(base, id) {
        this.base = base;
        this.id = id;
    }

    static async create(base, capabilities, seconds) {
        const { sessionId } = await request(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } }, seconds);
        return new WebDriverSession(base, sessionId);
    }

    command(method, path, body) {
        return request(this.base, method, `/session/${this.id}${path}`, body);
    }

    delete() {
        return this.command('DELETE', '');
    }

    navigate(url) {
        return this.command('POST', '/url', { url });
    }

    refresh() {
        return this.command('POST', '/refresh', {});
    }

    title() {
        return this.command('GET', '/title');
    }

    // The script's own return value (JSON types and elements) from a function body.
    execute(body, args = []) {
        return this.command('POST', '/execute/sync', { script: body, args });
    }

    // fn(arg) in the page, a promise awaited; errors thrown in the page come back as errors.
    // JSON has no undefined: it goes over as a flag, both ways.
    async evaluate(fn, arg) {
        const script = `const [wrapped, done] = arguments;
            Promise.resolve().then(() => (${fn})(wrapped.undefined ? undefined : wrapped.value)).then(
                (value) => done(value === undefined ? { undefined: true } : { value }),
                (error) => done({ thrown: String(error) + '\\n' + ((error && error.stack) || '') }));`;
        const wrapped = arg === undefined ? { undefined: true } : { value: arg };
        const result = await this.command('POST', '/execute/async', { script, args: [wrapped] });
        if (result.thrown !== undefined) throw new Error(`in the page: ${result.thrown}`);
        return result.undefined ? undefined : result.value;
    }

    async findElements(cssSelector) {
        return this.command('POST', '/elements', { using: 'css selector', value: cssSelector });
    }

    async findElement(cssSelector) {
        return this.command('POST', '/element', { using: 'css selector', value: cssSelector });
    }

    elementCommand(element, method, what, body) {
        return this.command(method, `/element/${element[elementKey]}/${what}`, body);
    }

    computedRole(element) {
        return this.elementCommand(element, 'GET', 'computedrole');
    }

    computedLabel(element) {
        return this.elementCommand(element, 'GET', 'computedlabel');
    }

    // Typing a path into a file input chooses that file, as the standard has it.
    sendKeys(element, text) {
        return this.elementCommand(element, 'POST', 'value', { text });
    }

    windowRect() {
        return this.command('GET', '/window/rect');
    }

    setWindowRect(rect) {
        return this.command('POST', '/window/rect', rect);
    }

    async screenshot() {
        return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    }

    // A mouse click at a point of the view, in whole CSS pixels.
    click(x, y) {
        return this.command('POST', '/actions', { actions: [{
            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
                { type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0 },
                { type: 'pointerDown', button: 0 },
                { type: 'pointerUp', button: 0 },
            ],
        }] });
    }

    moveMouse(x, y) {
        return this.command('POST', '/actions', { actions: [{
            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
            actions: [{ type: 'pointerMove', origin: 'viewport', x, y, duration: 0 }],
        }] });
    }

    // Modifiers held down while the last key is pressed and released: ['Shift', 'Tab'].
    pressChord(keys) {
        const values = keys.map(keyValue);
        const held = values.slice(0, -1);
        const key = values.at(-1);
        return this.keyActions([
            ...held.map((value) => ({ type: 'keyDown', value })),
            { type: 'keyDown', value: key }, { type: 'keyUp', value: key },
            ...held.reverse().map((value) => ({ type: 'keyUp', value })),
        ]);
    }

    type(text) {
        return this.keyActions([...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]));
    }

    keyActions(actions) {
        return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    }
}
