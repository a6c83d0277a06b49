// SPDX-License-Identifier: MIT
// Runs the test files of one level's folder in one node process with one browser:
//
//     node lib/run_level.mjs all_engines      (BINDORA_BROWSER chooses the engine)
//
// A browser's start costs more processor time than most files' tests (Firefox's about 4.5 s, a
// page about 0.3 s), so the test command starts one per engine and level rather than one per
// file. Each file keeps its own hooks (lib/browser_runs.mjs) and runs alone just as well
// (`node --test all_engines/keyboard.test.mjs`). BINDORA_WEB_FILES, a regular expression, keeps
// the files whose names (without .test.mjs) it matches.
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { definingFile } from './browser_fixture.mjs';

const [folderArgument] = process.argv.slice(2);
if (!folderArgument) {
    console.error('usage: node lib/run_level.mjs FOLDER');
    process.exit(2);
}
const folder = path.resolve(folderArgument);
const pattern = process.env.BINDORA_WEB_FILES ? new RegExp(process.env.BINDORA_WEB_FILES) : null;
const files = readdirSync(folder)
    .filter((name) => name.endsWith('.test.mjs'))
    .map((name) => name.slice(0, -'.test.mjs'.length))
    .filter((name) => !pattern || pattern.test(name))
    .sort();
if (!files.length) {
    // Passing with nothing run would look like a green level.
    console.error(`run_level.mjs: no test file in ${folder} matches ${pattern ?? 'anything'}`);
    process.exit(2);
}
// The files are read one after another: each defines its tests while it is the defining file, and
// node's runner then runs them in that order.
for (const name of files) {
    globalThis[definingFile] = name;
    await import(pathToFileURL(path.join(folder, `${name}.test.mjs`)).href);
}
delete globalThis[definingFile];
