// SPDX-License-Identifier: MIT
// The page as Chromium prints it by default (no backgrounds), read back from the PDF with
// poppler's pdftotext and pdftoppm: its text, its number of pages and its red pixels.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { decodePng } from './png.mjs';

function run(program, args) {
    try {
        return execFileSync(program, args, { encoding: 'utf8' });
    } catch (error) {
        if (error.code === 'ENOENT')
            throw new Error(`${program} is missing: install poppler-utils (scripts/deps.sh test)`);
        throw error;
    }
}

// { text (laid out as printed), words (its blanks folded to one space), pages, redPixels (on
// the first page) }.
export async function printed(driver) {
    const folder = mkdtempSync(path.join(tmpdir(), 'bindora-print-'));
    try {
        const pdf = path.join(folder, 'plan.pdf');
        writeFileSync(pdf, await driver.pdf({ format: 'A4', printBackground: false }));
        const text = run('pdftotext', ['-layout', pdf, '-']);
        run('pdftoppm', ['-r', '50', '-png', pdf, path.join(folder, 'page')]);
        const pages = readdirSync(folder)
            .filter((name) => name.startsWith('page'))
            .sort();
        const image = decodePng(readFileSync(path.join(folder, pages[0])));
        let redPixels = 0;
        for (let i = 0; i < image.data.length; i += 4) {
            const [r, g, b] = image.data.subarray(i, i + 3);
            if (r > 220 && g < 40 && b < 40) ++redPixels;
        }
        return { text, words: text.replace(/\s+/g, ' '), pages: pages.length, redPixels };
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}
