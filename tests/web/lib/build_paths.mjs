// SPDX-License-Identifier: MIT
// Where the build put the page, its node module and the native planner, and which browsers the
// tests drive; CTest passes them in.
import { existsSync, readdirSync } from 'node:fs';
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
export const firefoxPath = process.env.BINDORA_FIREFOX || '/usr/bin/firefox-esr';
export const webKitDriverPath = process.env.BINDORA_WEBKIT_DRIVER || 'WebKitWebDriver';
export const xvfbPath = process.env.BINDORA_XVFB || 'Xvfb';

// MiniBrowser lives in the multiarch library folder of the WebKitGTK it belongs to.
function findMiniBrowser() {
    for (const dir of readdirSync('/usr/lib').filter((name) => name.includes('-linux-'))) {
        for (const webkit of ['webkit2gtk-4.1', 'webkitgtk-6.0', 'webkit2gtk-4.0']) {
            const candidate = path.join('/usr/lib', dir, webkit, 'MiniBrowser');
            if (existsSync(candidate)) return candidate;
        }
    }
    return 'MiniBrowser';
}
export const miniBrowserPath = process.env.BINDORA_MINIBROWSER || findMiniBrowser();

export function mustExist(file) {
    if (!existsSync(file)) throw new Error(`${file} is missing: build the bindora_web target first`);
    return file;
}
export const workedRowsPath = () => required('BINDORA_WORKED_ROWS');
