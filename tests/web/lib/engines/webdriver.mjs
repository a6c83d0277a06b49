// SPDX-License-Identifier: MIT
// A small W3C WebDriver client over node's fetch: the commands the page's tests need, no more.
import { BrowserFailure } from './browser_failure.mjs';
import { fetchWithin, NoAnswerInTime } from './fetch_within.mjs';

// The key under which WebDriver hands over an element.
const elementKey = 'element-6066-11e4-a52e-4f735466cecf';

// WebDriver's code points for the keys the tests press (the rest are typed as characters).
const keyCodes = {
    Alt: '\uE00A',
    Backspace: '\uE003',
    Control: '\uE009',
    Delete: '\uE017',
    End: '\uE010',
    Enter: '\uE007',
    Escape: '\uE00C',
    Home: '\uE011',
    Shift: '\uE008',
    Tab: '\uE004',
    ArrowLeft: '\uE012',
    ArrowUp: '\uE013',
    ArrowRight: '\uE014',
    ArrowDown: '\uE015',
};

function keyValue(name) {
    if (keyCodes[name]) return keyCodes[name];
    if ([...name].length === 1) return name;
    throw new Error(`no WebDriver key for "${name}"`);
}

// An error the driver answered with; `code` is WebDriver's name for it ('javascript error').
export class WebDriverError extends Error {
    constructor(message, code) {
        super(message);
        this.name = 'WebDriverError';
        this.code = code;
    }
}

// A command that has not answered by then will not: the browser hangs, and its test runs once
// more in a new one instead of running into the test's own time limit. (The page's own scripts
// are given half of that, so that a page that never answers is told apart.)
const commandSeconds = 60;

// Answers that say the session or its window is gone, whatever the page did.
const goneCodes = new Set(['invalid session id', 'session not created', 'no such window']);

// The commands sent and not yet answered, and the last one answered: what a test that ran out of
// time was waiting for, if it was waiting for a driver at all.
const pending = new Set();
let lastAnswered = null;

export function driverActivity() {
    const now = Date.now();
    const ago = (at) => `${Math.round((now - at) / 1000)} s ago`;
    const lines = [...pending].map((c) => `unanswered: ${c.method} ${c.path}, sent ${ago(c.at)}`);
    if (lastAnswered) {
        lines.push(`last answered: ${lastAnswered.method} ${lastAnswered.path}, ${ago(lastAnswered.answered)}`);
    }
    return lines.join('\n');
}

// A driver that cannot be reached or does not answer is a browser failure; an answer with an
// error is the driver's WebDriverError.
async function request(base, method, path, body, seconds = commandSeconds) {
    const sent = { method, path, at: Date.now() };
    pending.add(sent);
    try {
        return await answer(base, method, path, body, seconds);
    } finally {
        pending.delete(sent);
        lastAnswered = { ...sent, answered: Date.now() };
    }
}

async function answer(base, method, path, body, seconds) {
    let response;
    try {
        response = await fetchWithin(
            base + path,
            {
                method,
                headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
                body: body === undefined ? undefined : JSON.stringify(body),
            },
            seconds,
        );
    } catch (error) {
        if (error instanceof NoAnswerInTime) throw new BrowserFailure(`${method} ${path}: ${error.message}`);
        const why = error.code ?? error.message;
        throw new BrowserFailure(`${method} ${path}: the driver cannot be reached (${why})`, { cause: error });
    }
    let reply;
    try {
        reply = JSON.parse(response.text);
    } catch {
        throw new WebDriverError(
            `${method} ${path}: HTTP ${response.status}, not JSON: ${response.text.slice(0, 200)}`,
        );
    }
    if (!response.ok) {
        const { error, message } = reply.value ?? {};
        throw new WebDriverError(
            `${method} ${path}: ${error ?? response.status}${message ? `: ${message}` : ''}`,
            error,
        );
    }
    return reply.value;
}

export class WebDriverSession {
    // `output` gives what the driver and its browser wrote last, for the message of a failure;
    // `seconds` is how long a command may go without an answer.
    constructor(base, id, { output = () => '', seconds = commandSeconds } = {}) {
        this.base = base;
        this.id = id;
        this.output = output;
        this.seconds = seconds;
    }

    static async create(base, capabilities, seconds, options = {}) {
        let sessionId;
        try {
            ({ sessionId } = await request(
                base,
                'POST',
                '/session',
                { capabilities: { alwaysMatch: capabilities } },
                seconds,
            ));
        } catch (error) {
            // A driver that cannot give a session has no browser to give.
            throw new BrowserFailure(`the browser did not start: ${error.reason ?? error.message}`, {
                cause: error,
                output: options.output?.(),
            });
        }
        return new WebDriverSession(base, sessionId, options);
    }

    // A session or window that is gone, or a driver that does not answer, is a browser failure.
    // WebKitWebDriver answers a command that its page's process took with it as an "unknown
    // error": when the session then cannot run the simplest script, the browser has failed too.
    async command(method, path, body) {
        try {
            return await request(this.base, method, `/session/${this.id}${path}`, body, this.seconds);
        } catch (error) {
            if (error instanceof BrowserFailure) throw this.#withOutput(error);
            if (goneCodes.has(error.code)) throw this.#withOutput(new BrowserFailure(error.message, { cause: error }));
            if (error.code === 'unknown error') {
                const probe = await request(
                    this.base,
                    'POST',
                    `/session/${this.id}/execute/sync`,
                    { script: 'return 1', args: [] },
                    Math.min(this.seconds, 10),
                ).then(
                    () => null,
                    (failed) => failed,
                );
                if (probe) {
                    throw this.#withOutput(
                        new BrowserFailure(`${error.message}; then ${probe.reason ?? probe.message}`, { cause: error }),
                    );
                }
            }
            throw error;
        }
    }

    #withOutput(failure) {
        const output = this.output();
        return output ? new BrowserFailure(failure.reason, { cause: failure.cause, output }) : failure;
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
        return this.command('POST', '/actions', {
            actions: [
                {
                    type: 'pointer',
                    id: 'mouse',
                    parameters: { pointerType: 'mouse' },
                    actions: [
                        { type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0 },
                        { type: 'pointerDown', button: 0 },
                        { type: 'pointerUp', button: 0 },
                    ],
                },
            ],
        });
    }

    moveMouse(x, y) {
        return this.command('POST', '/actions', {
            actions: [
                {
                    type: 'pointer',
                    id: 'mouse',
                    parameters: { pointerType: 'mouse' },
                    actions: [{ type: 'pointerMove', origin: 'viewport', x, y, duration: 0 }],
                },
            ],
        });
    }

    // Modifiers held down while the last key is pressed and released: ['Shift', 'Tab'].
    pressChord(keys) {
        const values = keys.map(keyValue);
        const held = values.slice(0, -1);
        const key = values.at(-1);
        return this.keyActions([
            ...held.map((value) => ({ type: 'keyDown', value })),
            { type: 'keyDown', value: key },
            { type: 'keyUp', value: key },
            ...held.reverse().map((value) => ({ type: 'keyUp', value })),
        ]);
    }

    type(text) {
        return this.keyActions(
            [...text].flatMap((value) => [
                { type: 'keyDown', value },
                { type: 'keyUp', value },
            ]),
        );
    }

    keyActions(actions) {
        return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    }
}
