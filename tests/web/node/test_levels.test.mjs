// SPDX-License-Identifier: MIT
// Level: node. It reads the test files and their notes from disk; no browser is needed.
// Each page test says on its second line the level its folder runs it at, and the notes in
// tests/web/README.md list exactly the files there are, each at its level, one row per file sorted
// by level and name: a file added, moved or split keeps the notes true or fails here.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const webTests = path.dirname(path.dirname(fileURLToPath(import.meta.url)));

// The folders in the order the notes list them, and the word each level is said with.
const levels = [
    { folder: 'node', word: 'node' },
    { folder: 'chromium', word: 'Chromium' },
    { folder: 'all_engines', word: 'every engine' },
];

const testFiles = levels.flatMap(({ folder, word }) =>
    readdirSync(path.join(webTests, folder))
        .filter((name) => name.endsWith('.test.mjs'))
        .sort()
        .map((name) => ({ file: `${folder}/${name}`, word })),
);

// The rows of the README's table of files: | `folder/name.test.mjs` | level | why |.
function listedFiles() {
    const readme = readFileSync(path.join(webTests, 'README.md'), 'utf8');
    return readme
        .split('\n')
        .filter((line) => /^\|\s*`[^`]*\.test\.mjs`/.test(line))
        .map((line) => {
            const [file, word, why] = line
                .split('|')
                .slice(1, -1)
                .map((cell) => cell.trim());
            return { file: file.replaceAll('`', ''), word, why };
        });
}

test("each test file says its folder's level on its second line, with why", () => {
    assert.ok(testFiles.length > 0, 'no test files found');
    const wrong = [];
    for (const { file, word } of testFiles) {
        const second = readFileSync(path.join(webTests, file), 'utf8').split('\n')[1] ?? '';
        const said = /^\/\/ Level: (node|Chromium|every engine)\. (\S.*)$/.exec(second);
        if (!said || said[1] !== word) wrong.push(`${file}: "${second}" (wanted "// Level: ${word}. <why>")`);
    }
    assert.deepEqual(wrong, []);
});

test("the README's table lists exactly the test files, each at its level, sorted by level and name", () => {
    const listed = listedFiles();
    for (const row of listed) assert.ok(row.why, `${row.file} has no why in the README`);
    assert.deepEqual(
        listed.map(({ file, word }) => `${file}: ${word}`),
        testFiles.map(({ file, word }) => `${file}: ${word}`),
    );
});
