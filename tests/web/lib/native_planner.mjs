// SPDX-License-Identifier: MIT
// Runs the native bindora-batch on a file, the way a user on the command line would.
import { spawnSync } from 'node:child_process';
import { nativePlanner } from './build_paths.mjs';

// Exit status, standard output as bytes and standard error as text.
export function runNativePlanner(file, options = []) {
    const run = spawnSync(nativePlanner(), [...options, file], { maxBuffer: 256 * 1024 * 1024 });
    if (run.error) throw run.error;
    return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString('utf8') };
}

// What the page should say for a refused file: the native message without the program's name.
export function refusalMessage(stderr) {
    return stderr.replace(/^bindora-batch: /, '').replace(/\n$/, '');
}
