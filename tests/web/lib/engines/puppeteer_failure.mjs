// SPDX-License-Identifier: MIT
// Which of puppeteer's errors mean that the browser itself failed (see BrowserFailure): the
// connection or the page's target closed, the page's process crashed, the browser gone, or a
// command left without an answer for the whole protocol time limit. An error thrown in the page,
// a navigation that did not finish, a frame the page itself removed are the page's. Told by name
// and message, so that this needs no puppeteer to be tested.
import { BrowserFailure } from './browser_failure.mjs';

const closedNames = new Set(['TargetCloseError', 'ConnectionClosedError']);
// Firefox puts its own page in place of a tab whose content process crashed; that page runs in
// the browser's parent process, where BiDi runs no script (the tests open no other such page).
const closedMessages = new RegExp(
    [
        'Target closed',
        'Session closed',
        'Connection closed',
        'Page crashed',
        'browser has disconnected',
        'not supported for parent process browsing contexts',
    ].join('|'),
    'i',
);

// The error as the test should see it: a BrowserFailure, or the error itself. `connected` says
// whether the browser was still connected when it came.
export function classifyPuppeteerError(error, { connected = true, output = '' } = {}) {
    if (error instanceof BrowserFailure) return error;
    const message = String(error?.message ?? error).split('\n')[0];
    const browserGone =
        !connected ||
        closedNames.has(error?.name) ||
        closedMessages.test(message) ||
        // The protocol's own time limit: the browser did not answer at all.
        (error?.name === 'ProtocolError' && / timed out\. Increase the 'protocolTimeout'/.test(message));
    if (!browserGone) return error;
    const reason = connected ? message : `the browser is gone (${message})`;
    return new BrowserFailure(reason, { cause: error, output });
}
