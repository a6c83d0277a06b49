// SPDX-License-Identifier: MIT
// A browser that failed as a program, as opposed to a page that misbehaved: its process, its
// connection or its session is gone, it did not start, or it left a command without any answer.
// The engines throw it; the tests' runner (lib/browser_fixture.mjs) runs a test that met one once
// more in a new browser. Every other error (an assertion, an error thrown in the page, a state of
// the page that never came) fails the test as it stands.
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export class BrowserFailure extends Error {
    // `reason` is one line; `output` what the browser's processes wrote last, shown below it.
    constructor(reason, { cause, output } = {}) {
        super(output ? `${reason}\n--- the browser's last output ---\n${output}` : reason, { cause });
        this.name = 'BrowserFailure';
        this.reason = reason;
    }
}

// The last `limit` characters a child process wrote on the given streams, kept for the message
// of its failure: a browser that died or never started usually says why.
export function keepOutput(child, limit = 8000) {
    let output = '';
    for (const stream of [child.stdout, child.stderr]) {
        stream?.on('data', (data) => {
            output = (output + data).slice(-limit);
        });
    }
    return () => output.trim();
}

// A home of its own for one browser: profile, caches (fontconfig, GStreamer's registry, mesa's
// shaders, the engine's own) and runtime folder, so that browsers started side by side, by this
// run or by another of the same user, never write into one another's files. No accessibility
// bus and no session bus: nothing is shared through D-Bus either. `env` is the environment to
// start the browser with; `remove` deletes the folder once the browser has ended.
export function privateHome(label) {
    const home = mkdtempSync(path.join(os.tmpdir(), `bindora-${label}-home-`));
    const dirs = {
        HOME: home,
        XDG_CONFIG_HOME: path.join(home, '.config'),
        XDG_CACHE_HOME: path.join(home, '.cache'),
        XDG_DATA_HOME: path.join(home, '.local', 'share'),
        XDG_STATE_HOME: path.join(home, '.local', 'state'),
        XDG_RUNTIME_DIR: path.join(home, 'runtime'),
    };
    for (const dir of Object.values(dirs)) mkdirSync(dir, { recursive: true, mode: 0o700 });
    const env = { ...process.env, ...dirs, NO_AT_BRIDGE: '1', GTK_A11Y: 'none' };
    // An address where no bus listens: GLib neither joins the user's session bus nor starts one
    // of its own (which it would try, through dbus-launch, with no address at all).
    env.DBUS_SESSION_BUS_ADDRESS = `unix:path=${path.join(dirs.XDG_RUNTIME_DIR, 'bus')}`;
    delete env.AT_SPI_BUS_ADDRESS;
    return { env, home, remove: () => rmSync(home, { recursive: true, force: true }) };
}
