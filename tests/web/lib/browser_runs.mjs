// SPDX-License-Identifier: MIT
// One browser for the tests of a file or of several (lib/run_level.mjs), and the rule for running a test again: a test that met a
// BrowserFailure (the browser crashed, its session or connection is gone, it left a command
// unanswered, it did not start) runs once more in a new browser, and says so in its output and on
// stderr. Any other failure (an assertion, an error thrown in the page, a state of the page that
// never came) is the test's result as it stands: a page that is wrong or hangs is never hidden
// by a second try. Nothing here knows a real browser; lib/browser_fixture.mjs binds it to one.
import { BrowserFailure } from './engines/browser_failure.mjs';

// A test that has not ended by then is failed (a single command left unanswered by the browser
// fails sooner, after a minute, and is a BrowserFailure). Generous: on a machine busy with two
// other builds a WebKit test that opens its first page was seen to need more than two minutes.
export const defaultTestSeconds = 300;

// Waits for a promise no longer than `seconds`: { value } if it was fulfilled by then, else
// { late: true }.
function within(promise, seconds) {
    let timer;
    const late = new Promise((resolve) => {
        timer = setTimeout(() => resolve({ late: true }), seconds * 1000);
    });
    return Promise.race([promise.then((value) => ({ value })), late]).finally(() => clearTimeout(timer));
}

export class BrowserRuns {
    #launch;
    #browser = null;
    #unstartable = null;
    // Each file's hooks, with the browser its launched() last ran for.
    #launchedFor = new WeakMap();

    // launch(): a new browser; log(line): where the reruns are told besides the test's output;
    // activity(): what the browser was last asked, told with a test that ran out of time.
    constructor({
        launch,
        seconds = defaultTestSeconds,
        log = (line) => process.stderr.write(`${line}\n`),
        activity = () => '',
    }) {
        this.#launch = launch;
        this.activity = activity;
        this.seconds = seconds;
        this.log = log;
        this.hooks = {};
    }

    // What a file does with each browser (launched(browser), before the file's first test in
    // it) and around each test (beforeEach and afterEach, given the browser). They run inside the
    // test, so that a browser that fails in them is replaced as in the test itself. Returns the
    // file's hooks, for run(): files that share the browser each keep their own.
    use({ launched, beforeEach, afterEach } = {}) {
        this.hooks = { launched, beforeEach, afterEach };
        return this.hooks;
    }

    async #current() {
        if (this.#browser) return this.#browser;
        if (this.#unstartable) {
            throw new Error(
                `no browser for this test: it did not start twice for an earlier one (${this.#unstartable})`,
            );
        }
        let browser;
        try {
            browser = await this.#launch();
        } catch (error) {
            const failure =
                error instanceof BrowserFailure
                    ? error
                    : new BrowserFailure(`the browser did not start: ${error.message}`, { cause: error });
            failure.atStart = true;
            throw failure;
        }
        this.#browser = browser;
        return browser;
    }

    async #launched(hooks, browser) {
        if (!hooks.launched || this.#launchedFor.get(hooks) === browser) return;
        try {
            await hooks.launched(browser);
        } catch (error) {
            // What the file does with each browser is done again with the next one.
            await this.discard(browser);
            throw error;
        }
        this.#launchedFor.set(hooks, browser);
    }

    // Closes the browser, broken or not; one that does not close within half a minute is left to
    // its engine's own end (its processes are killed when node exits). `only`: unless the file's
    // browser is another one by now (a test that ran out of time may fail later, when the next
    // test has a browser of its own).
    async discard(only = this.#browser) {
        if (!only || only !== this.#browser) return;
        this.#browser = null;
        await within(
            Promise.resolve()
                .then(() => only.close())
                .catch(() => {}),
            30,
        );
    }

    async #attempt(t, fn, hooks) {
        const browser = await this.#current();
        await this.#launched(hooks, browser);
        await hooks.beforeEach?.(browser);
        let failed = false;
        let testError;
        try {
            await fn(t);
        } catch (error) {
            failed = true;
            testError = error;
        }
        try {
            await hooks.afterEach?.(browser);
        } catch (error) {
            // After a failure the test's own error is the one to see. A browser that fails
            // once the test has passed does not change its result; either way it is replaced.
            if (!(error instanceof BrowserFailure)) {
                if (!failed) throw error;
            } else {
                await this.discard(browser);
                if (!failed)
                    t.diagnostic?.(
                        `browser failure after the test (${error.reason}): the next test gets a new browser`,
                    );
            }
        }
        if (failed) throw testError;
    }

    // Runs fn(t) as the test `name` with its file's hooks (by default the last ones used), once
    // more in a new browser after a BrowserFailure.
    async run(t, name, fn, hooks = this.hooks) {
        for (let attempt = 1; ; ++attempt) {
            // The browser starts outside the test's time: its start is limited by its engine.
            let outcome = await this.#current().then(
                () => null,
                (error) => ({ value: error }),
            );
            outcome ??= await within(
                this.#attempt(t, fn, hooks).then(
                    () => null,
                    (error) => error,
                ),
                this.seconds,
            );
            if (outcome.late) {
                const activity = this.activity();
                if (activity) t.diagnostic?.(`when it ran out of time, the browser's commands: ${activity}`);
                // The attempt still runs and may still drive the browser: the next test gets another.
                await this.discard();
                throw new Error(`'${name}' did not end within ${this.seconds} s (failed as it stands, not run again)`);
            }
            const error = outcome.value;
            if (!error) return;
            if (!(error instanceof BrowserFailure)) throw error;
            await this.discard();
            if (attempt === 2) {
                if (error.atStart) this.#unstartable = error.reason;
                t.diagnostic?.(`browser failure again (${error.reason}): '${name}' fails`);
                throw error;
            }
            const line = `browser failure (${error.reason}): running '${name}' once more in a new browser`;
            t.diagnostic?.(line);
            this.log(line);
            if (error.message !== error.reason) this.log(error.message);
        }
    }

    close() {
        return this.discard();
    }
}
