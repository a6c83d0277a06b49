// SPDX-License-Identifier: MIT
// The WebAssembly planner against the native one, byte for byte, on seeded tables of
// thousands of rows and on every kind of refused table. Runs in node, without a browser.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { coreModulePath, mustExist } from './lib/build_paths.mjs';
import { refusalMessage, runNativePlanner } from './lib/native_planner.mjs';
import { refusedTables, seededTable } from './lib/seeded_rows.mjs';

const seeds = [11, 22, 33, 44, 55, 66];
const rowsPerTable = 700;

let core;
let scratch;

before(async () => {
    const createBindoraCore = createRequire(import.meta.url)(mustExist(coreModulePath));
    core = await createBindoraCore();
    scratch = mkdtempSync(path.join(os.tmpdir(), 'bindora-differential-'));
});

after(() => rmSync(scratch, { recursive: true, force: true }));

function bothPlanners(name, text) {
    const file = path.join(scratch, `${name.replace(/\W+/g, '-')}.csv`);
    writeFileSync(file, text, 'utf8');
    return { web: core.planTable(text), native: runNativePlanner(file) };
}

// The first differing line, so a failure shows the row that went wrong.
function firstDifference(expected, got) {
    const want = expected.split('\n');
    const have = got.split('\n');
    const at = want.findIndex((line, i) => line !== have[i]);
    return at < 0 ? 'outputs differ in length only'
        : `line ${at + 1}\n  native: ${JSON.stringify(want[at])}\n  web:    ${JSON.stringify(have[at])}`;
}

for (const seed of seeds) {
    test(`seeded table ${seed}: same bytes as the native planner`, () => {
        const { web, native } = bothPlanners(`seed-${seed}`, seededTable(seed, rowsPerTable));
        assert.equal(native.status, 0, native.stderr);
        assert.equal(web.status, 0, web.message);
        assert.equal(web.message, '');
        const webBytes = Buffer.from(web.output, 'utf8');
        if (!webBytes.equals(native.stdout)) {
            assert.fail(firstDifference(native.stdout.toString('utf8'), web.output));
        }
    });
}

// Outcomes the comparison must keep reaching, so a change to the generator cannot hollow it out.
const outcomes = ['zero-input', 'division-by-zero', 'overflow', 'invalid-operation', 'unknown-class',
    'Out of dynamic range', 'Please increase analyte', 'Please decrease analyte', 'Please increase ligand',
    'Please decrease ligand', 'E+', ',low,', ',high,', ',ok,'];

test('the seeded tables reach every outcome worth comparing', () => {
    const output = seeds.map((seed) => core.planTable(seededTable(seed, rowsPerTable)).output).join('');
    assert.deepEqual(outcomes.filter((outcome) => !output.includes(outcome)), []);
});

for (const [name, text] of refusedTables) {
    test(`refused table (${name}): the native message and no output`, () => {
        const { web, native } = bothPlanners(name, text);
        assert.equal(native.status, 2);
        assert.equal(web.status, 2);
        assert.equal(web.output, '');
        assert.equal(web.message, refusalMessage(native.stderr));
    });
}
