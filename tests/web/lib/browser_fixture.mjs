// SPDX-License-Identifier: MIT
// The browser of a test file (or of a level's files run together) and the page of each test, for
// node's test runner. A file says what it does with each browser and around each test, and writes
// its tests with this `test`:
//
//     let driver;
//     useBrowser({
//         beforeEach: async (browser) => { driver = await PageDriver.open(browser); },
//         afterEach: () => driver.close(),
//     });
//     test('…', async () => { … driver … });
//
// The browser starts with the first test that runs (a file whose tests are all skipped starts
// none). A test whose browser fails runs once more in a new browser (see browser_runs.mjs); a
// test has five minutes, and one that has not ended then fails with its name.
import { after, test as nodeTest } from 'node:test';

import { BrowserRuns } from './browser_runs.mjs';
import { driverActivity } from './engines/webdriver.mjs';
import { launchBrowser } from './page_driver.mjs';

const runs = new BrowserRuns({ launch: () => launchBrowser(), activity: driverActivity });
after(async () => {
    await runs.close();
    // A test that ran out of time may still hold a browser whose close was given up on, and keep
    // node running after the last test: a minute later the file ends anyway, with the verdict its
    // tests gave (the engines kill what they started when node exits).
    setTimeout(() => process.exit(), 60000).unref();
});

// The file whose tests are being defined, when lib/run_level.mjs runs several in one process: its
// name comes before each test's.
export const definingFile = Symbol.for('bindora.definingFile');

// launched(browser) before the file's first test in each browser (the first and any new one);
// beforeEach(browser) and afterEach(browser) around each test, inside it.
let fileHooks;
export function useBrowser(hooks) {
    fileHooks = runs.use(hooks);
}

// node:test's test(name, [options], fn), run by the rule above with the hooks of the file that
// defines it.
export function test(name, options, fn) {
    if (typeof options === 'function') [options, fn] = [{}, options];
    const hooks = fileHooks;
    const file = globalThis[definingFile];
    return nodeTest(file ? `${file}: ${name}` : name, options, (t) => runs.run(t, name, fn, hooks));
}
