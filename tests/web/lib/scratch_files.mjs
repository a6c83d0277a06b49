// SPDX-License-Identifier: MIT
// A folder for the files a test file hands to the page (a table to choose or drop), made before
// its tests and removed after them.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';

// scratchFile(name, data): the file written into the folder, and its path.
export function useScratchFiles(prefix) {
    let folder;
    before(() => {
        folder = mkdtempSync(path.join(os.tmpdir(), prefix));
    });
    after(() => rmSync(folder, { recursive: true, force: true }));
    return (name, data) => {
        const file = path.join(folder, name);
        writeFileSync(file, data);
        return file;
    };
}
