// SPDX-License-Identifier: MIT
// Where the build put the page, its node module and the native planner; CTest passes them in.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

function required(name) {
    const value = process.env[name];
    if (!value) throw new Error(`${name} is not set: run the web tests through ctest`);
    return value;
}

export const webDir = required('BINDORA_WEB_DIR');
export const pagePath = path.join(webDir, 'bindora.html');
export const pageUrl = pathToFileURL(pagePath).href;
export const coreModulePath = path.join(webDir, 'bindora_core.js');
export const nativePlanner = () => required('BINDORA_BATCH');
export const chromiumPath = process.env.BINDORA_CHROMIUM || '/usr/bin/chromium';

export function mustExist(file) {
    if (!existsSync(file)) throw new Error(`${file} is missing: build the bindora_web target first`);
    return file;
}
export const workedRowsPath = () => required('BINDORA_WORKED_ROWS');
