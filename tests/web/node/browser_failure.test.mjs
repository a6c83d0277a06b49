// SPDX-License-Identifier: MIT
// Level: node. It checks the harness's own rule for running a browser test again, with fake
// browsers and fake drivers: no browser is needed.
// The rule for running a browser test again, with fake browsers: a browser that fails gives the
// test exactly one more run in a new browser, said in the test's output; an assertion, an error
// in the page or a test that does not end is never run again. And how the engines tell a failed
// browser from a failing page: WebDriver's answers from a fake driver, puppeteer's errors by
// name and message. No browser is started.
import assert from 'node:assert/strict';
import http from 'node:http';
import { test } from 'node:test';
import v8 from 'node:v8';
import vm from 'node:vm';

import { BrowserRuns } from '../lib/browser_runs.mjs';
import { BrowserFailure } from '../lib/engines/browser_failure.mjs';
import { classifyPuppeteerError } from '../lib/engines/puppeteer_failure.mjs';
import { driverActivity, WebDriverError, WebDriverSession } from '../lib/engines/webdriver.mjs';

// Fake browsers, numbered as launched, each noting whether it was closed.
function fakeRuns({ launch, seconds, activity } = {}) {
    const launched = [];
    const logged = [];
    const runs = new BrowserRuns({
        launch:
            launch ??
            (async () => {
                const browser = {
                    number: launched.length + 1,
                    closed: false,
                    close: async () => {
                        browser.closed = true;
                    },
                };
                launched.push(browser);
                return browser;
            }),
        seconds,
        log: (line) => logged.push(line),
        activity,
    });
    return { runs, launched, logged };
}

// A test context that keeps its diagnostics.
function fakeContext() {
    const lines = [];
    return { lines, diagnostic: (line) => lines.push(line) };
}

test('a browser failure runs the test once more, in a new browser, and says why', async () => {
    const { runs, launched, logged } = fakeRuns();
    const t = fakeContext();
    const usedBrowsers = [];
    runs.use({
        beforeEach: (browser) => {
            usedBrowsers.push(browser.number);
        },
        // The failed browser fails again as its page is closed: still one failure, told once.
        afterEach: (browser) => {
            if (browser.number === 1) throw new BrowserFailure('gone while closing');
        },
    });
    let calls = 0;
    await runs.run(t, 'types a row', async () => {
        ++calls;
        if (calls === 1) throw new BrowserFailure('POST /execute/async: invalid session id');
    });
    assert.equal(calls, 2);
    assert.deepEqual(usedBrowsers, [1, 2]);
    assert.equal(launched.length, 2);
    assert.equal(launched[0].closed, true, 'the failed browser is closed');
    assert.equal(launched[1].closed, false);
    const said =
        "browser failure (POST /execute/async: invalid session id): running 'types a row' once more in a new browser";
    assert.deepEqual(t.lines, [said]);
    assert.deepEqual(logged, [said]);
});

test('a browser failure on the second run too fails the test, with no third run', async () => {
    const { runs, launched } = fakeRuns();
    let calls = 0;
    await assert.rejects(
        runs.run(fakeContext(), 'x', async () => {
            ++calls;
            throw new BrowserFailure(`gone ${calls}`);
        }),
        (error) => error instanceof BrowserFailure && error.reason === 'gone 2',
    );
    assert.equal(calls, 2);
    assert.equal(launched.length, 2);
});

test('an assertion or an error in the page fails the test at once, in the browser it had', async () => {
    const pageErrors = [
        new assert.AssertionError({ message: 'wrong colour' }),
        new Error('in the page: TypeError: x is null'),
    ];
    for (const thrown of pageErrors) {
        const { runs, launched, logged } = fakeRuns();
        const t = fakeContext();
        let calls = 0;
        await assert.rejects(
            runs.run(t, 'x', async () => {
                ++calls;
                throw thrown;
            }),
            (error) => error === thrown,
        );
        assert.equal(calls, 1);
        assert.equal(launched.length, 1);
        assert.equal(launched[0].closed, false, 'a page failure leaves the browser to the next test');
        assert.deepEqual(t.lines, []);
        assert.deepEqual(logged, []);
        await runs.run(fakeContext(), 'next', async () => {});
        assert.equal(launched.length, 1, 'the next test runs in the same browser');
    }
});

test("a browser failure before or after the test body is the browser's too", async () => {
    const { runs, launched } = fakeRuns();
    let opens = 0;
    runs.use({
        beforeEach: () => {
            ++opens;
            if (opens === 1) throw new BrowserFailure('the page could not be opened');
        },
    });
    let calls = 0;
    await runs.run(fakeContext(), 'x', async () => {
        ++calls;
    });
    assert.equal(calls, 1, 'the body runs once, in the second browser');
    assert.equal(launched.length, 2);

    // A browser that fails while closing a passed test's page leaves the result passed, and the
    // next test gets a new browser.
    runs.use({
        afterEach: (browser) => {
            if (browser.number === 2) throw new BrowserFailure('gone while closing');
        },
    });
    const t = fakeContext();
    await runs.run(t, 'y', async () => {});
    assert.equal(t.lines.length, 1);
    await runs.run(fakeContext(), 'z', async () => {});
    assert.equal(launched.length, 3);
});

test('what a file does with each browser is done again with the new one', async () => {
    const { runs } = fakeRuns();
    const opened = [];
    runs.use({
        launched: (browser) => {
            opened.push(browser.number);
        },
    });
    let calls = 0;
    await runs.run(fakeContext(), 'x', async () => {
        if (++calls === 1) throw new BrowserFailure('crashed');
    });
    await runs.run(fakeContext(), 'y', async () => {});
    assert.deepEqual(opened, [1, 2]);
});

test('files that share a browser each keep their own hooks, launched() once per browser', async () => {
    const { runs, launched } = fakeRuns();
    const calls = [];
    const fileHooks = (file) => ({
        launched: (browser) => calls.push(`${file} launched ${browser.number}`),
        beforeEach: () => calls.push(`${file} before`),
        afterEach: () => calls.push(`${file} after`),
    });
    // Both files are read before any test runs, as lib/run_level.mjs reads them.
    const first = runs.use(fileHooks('first'));
    const second = runs.use(fileHooks('second'));
    await runs.run(fakeContext(), 'a', async () => calls.push('a'), first);
    await runs.run(fakeContext(), 'b', async () => calls.push('b'), first);
    await runs.run(fakeContext(), 'c', async () => calls.push('c'), second);
    // A new browser: the next file's launched() runs for it, and again for the first file's.
    await runs.run(
        fakeContext(),
        'd',
        async () => {
            if (launched.length === 1) throw new BrowserFailure('crashed');
            calls.push('d');
        },
        second,
    );
    await runs.run(fakeContext(), 'e', async () => calls.push('e'), first);
    assert.deepEqual(calls, [
        'first launched 1',
        'first before',
        'a',
        'first after',
        'first before',
        'b',
        'first after',
        'second launched 1',
        'second before',
        'c',
        'second after',
        'second before',
        'second after',
        'second launched 2',
        'second before',
        'd',
        'second after',
        'first launched 2',
        'first before',
        'e',
        'first after',
    ]);
    assert.equal(launched.length, 2, 'one browser for both files until one failed');
});

test('a browser that does not start is tried once more; after two failures later tests do not wait for it', async () => {
    let launches = 0;
    const { runs } = fakeRuns({
        launch: async () => {
            ++launches;
            throw new Error('Failed to launch the browser process');
        },
    });
    let calls = 0;
    await assert.rejects(
        runs.run(fakeContext(), 'x', async () => {
            ++calls;
        }),
        (error) => error instanceof BrowserFailure && /did not start: Failed to launch/.test(error.reason),
    );
    assert.equal(launches, 2);
    await assert.rejects(
        runs.run(fakeContext(), 'y', async () => {
            ++calls;
        }),
        /did not start twice for an earlier one/,
    );
    assert.equal(launches, 2);
    assert.equal(calls, 0);
});

test('a test that does not end fails with its name, is not run again, and leaves its browser', async () => {
    const { runs, launched } = fakeRuns({ seconds: 0.05, activity: () => 'unanswered: POST /session/s1/actions' });
    const t = fakeContext();
    let calls = 0;
    await assert.rejects(
        runs.run(t, 'waits for ever', () => {
            ++calls;
            return new Promise(() => {});
        }),
        /'waits for ever' did not end within 0.05 s/,
    );
    assert.equal(calls, 1);
    assert.equal(launched[0].closed, true, 'the test still drives that browser');
    // What it was waiting for is told with it.
    assert.match(t.lines.join('\n'), /browser's commands: unanswered: POST \/session\/s1\/actions/);
});

test("a test that ran out of time and fails later leaves the next test's browser alone", async () => {
    const { runs, launched } = fakeRuns({ seconds: 0.05 });
    runs.use({
        afterEach: (browser) => {
            if (browser.closed) throw new BrowserFailure('closed');
        },
    });
    let failLate;
    await assert.rejects(
        runs.run(
            fakeContext(),
            'slow',
            () =>
                new Promise((resolve, reject) => {
                    failLate = reject;
                }),
        ),
        /did not end within/,
    );
    await runs.run(fakeContext(), 'next', async () => {
        failLate(new BrowserFailure('its browser was closed'));
        await new Promise((resolve) => setImmediate(resolve)); // once the late test has ended
        assert.equal(launched[1].closed, false);
    });
    assert.equal(launched.length, 2);
    assert.equal(launched[1].closed, false);
});

// A fake WebDriver server: `answer(request)` gives [status, value], or null for no answer.
async function fakeDriver(answer) {
    const seen = [];
    const server = http.createServer((request, response) => {
        seen.push(`${request.method} ${request.url}`);
        const reply = answer(request);
        if (!reply) return;
        const [status, value] = reply;
        response.writeHead(status, { 'content-type': 'application/json' });
        response.end(JSON.stringify({ value }));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const base = `http://127.0.0.1:${server.address().port}`;
    return {
        seen,
        session: new WebDriverSession(base, 's1', { output: () => 'MiniBrowser: last words', seconds: 1 }),
        close: () =>
            new Promise((resolve) => {
                server.closeAllConnections();
                server.close(resolve);
            }),
    };
}

const failing = (error, message = '') => [error === 'invalid session id' ? 404 : 500, { error, message }];

test("WebDriver: a session that is gone is a browser failure, with the browser's last output", async () => {
    const driver = await fakeDriver(() => failing('invalid session id', 'no session s1'));
    try {
        await assert.rejects(
            driver.session.evaluate(() => 1),
            (error) =>
                error instanceof BrowserFailure &&
                /execute\/async: invalid session id/.test(error.reason) &&
                error.message.endsWith('MiniBrowser: last words'),
        );
    } finally {
        await driver.close();
    }
});

test("WebDriver: an error of the page or of the command is not the browser's", async () => {
    for (const code of ['javascript error', 'script timeout', 'no such element']) {
        const driver = await fakeDriver(() => failing(code));
        try {
            await assert.rejects(
                driver.session.evaluate(() => 1),
                (error) => error instanceof WebDriverError && !(error instanceof BrowserFailure) && error.code === code,
            );
        } finally {
            await driver.close();
        }
    }
});

test("WebDriver: an unknown error is the browser's only when the session then fails a simple script", async () => {
    for (const [probe, browserFailed] of [
        [[200, 1], false],
        [failing('invalid session id'), true],
    ]) {
        const driver = await fakeDriver((request) =>
            request.url.endsWith('/execute/sync') ? probe : failing('unknown error'),
        );
        try {
            await assert.rejects(
                driver.session.evaluate(() => 1),
                (error) => error instanceof BrowserFailure === browserFailed && /unknown error/.test(error.message),
            );
            assert.deepEqual(driver.seen, ['POST /session/s1/execute/async', 'POST /session/s1/execute/sync']);
        } finally {
            await driver.close();
        }
    }
});

// Garbage collected on demand, as it may be at any moment in a busy test file.
v8.setFlagsFromString('--expose-gc');
const collectGarbage = vm.runInNewContext('gc');

test('WebDriver: a driver that is gone or does not answer is a browser failure', async () => {
    const silent = await fakeDriver(() => null);
    // The command's time limit must hold while the garbage is collected (a limit that went with
    // the garbage once left a test waiting for ever); should it not, this test fails after 10 s.
    const collecting = setInterval(collectGarbage, 20);
    let giveUp;
    const tooLate = new Promise((resolve, reject) => {
        giveUp = setTimeout(() => reject(new Error('the command was still waiting after 10 s')), 10000);
    });
    try {
        // While it waits, the command is told as unanswered (what a test out of time reports);
        // counted, since an earlier test's command may still be waiting for its own time limit.
        const waiting = () =>
            driverActivity().match(/unanswered: GET \/session\/s1\/title, sent \d+ s ago/g)?.length ?? 0;
        const before = waiting();
        const asked = silent.session.title();
        assert.equal(waiting(), before + 1);
        await assert.rejects(
            Promise.race([asked, tooLate]),
            (error) =>
                error instanceof BrowserFailure && /GET \/session\/s1\/title: no answer within 1 s/.test(error.reason),
        );
        assert.equal(waiting(), before);
    } finally {
        clearInterval(collecting);
        clearTimeout(giveUp);
        await silent.close();
    }
    const closed = await fakeDriver(() => [200, 'x']);
    await closed.close();
    await assert.rejects(
        closed.session.title(),
        (error) => error instanceof BrowserFailure && /cannot be reached \(ECONNREFUSED\)/.test(error.reason),
    );
});

test("puppeteer: a closed target or connection, a crash, a command with no answer, a lost browser are the browser's", () => {
    const named = (name, message) => Object.assign(new Error(message), { name });
    for (const error of [
        named('TargetCloseError', 'Protocol error (Runtime.callFunctionOn): Target closed'),
        named('ConnectionClosedError', 'Connection closed.'),
        named(
            'ProtocolError',
            "Runtime.callFunctionOn timed out. Increase the 'protocolTimeout' setting in launch/connect " +
                'calls for a higher timeout if needed.',
        ),
        new Error('Page crashed: Page crashed!'),
        named(
            'ProtocolError',
            'Protocol error (script.callFunction): unsupported operation script.evaluate and ' +
                'script.callFunction are not supported for parent process browsing contexts: 19',
        ),
    ]) {
        const classified = classifyPuppeteerError(error, { output: 'chromium: last words' });
        assert.ok(classified instanceof BrowserFailure, error.message);
        assert.equal(classified.cause, error);
        assert.ok(classified.message.endsWith('chromium: last words'));
    }
    const anything = new Error('Evaluation failed: ReferenceError: x is not defined');
    assert.ok(classifyPuppeteerError(anything, { connected: false }) instanceof BrowserFailure);
});

test("puppeteer: errors of the page stay the page's", () => {
    for (const error of [
        new Error('Evaluation failed: Error: no element #Text999'),
        Object.assign(new Error('Navigation timeout of 30000 ms exceeded'), { name: 'TimeoutError' }),
        new Error("Attempted to use detached Frame 'F1'."),
        new assert.AssertionError({ message: 'x' }),
    ]) {
        assert.equal(classifyPuppeteerError(error), error);
    }
});
