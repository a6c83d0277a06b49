// SPDX-License-Identifier: MIT
// Level: node. It compares the module's planner with the native one, byte for byte: the same
// WebAssembly runs in every browser, so no browser can change what it computes.
// The WebAssembly planner against the native one, byte for byte, on seeded tables of
// thousands of rows and on every kind of refused table. Runs in node, without a browser.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { coreModulePath, mustExist, nativePlanner } from '../lib/build_paths.mjs';
import { refusalMessage, runNativePlanner } from '../lib/native_planner.mjs';
import { refusedTables, seededTable } from '../lib/seeded_rows.mjs';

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

// The table as text through planTable, as bytes through planTableBytes (what the page hands a
// chosen file to), and as a file through the native planner.
function allPlanners(name, data) {
    const file = path.join(scratch, `${name.replace(/\W+/g, '-')}.csv`);
    writeFileSync(file, data);
    const bytes = Buffer.from(data);
    return {
        web: typeof data === 'string' ? core.planTable(data) : null,
        webBytes: core.planTableBytes(new Uint8Array(bytes)),
        native: runNativePlanner(file),
    };
}

// A planner's output (text, or bytes from planTableBytes) against the native standard output.
function expectSameBytes(output, native) {
    const bytes =
        typeof output === 'string'
            ? Buffer.from(output, 'utf8')
            : Buffer.from(output.buffer, output.byteOffset, output.byteLength);
    if (!bytes.equals(native.stdout)) {
        assert.fail(firstDifference(native.stdout.toString('latin1'), bytes.toString('latin1')));
    }
}

// The first differing line, so a failure shows the row that went wrong.
function firstDifference(expected, got) {
    const want = expected.split('\n');
    const have = got.split('\n');
    const at = want.findIndex((line, i) => line !== have[i]);
    return at < 0
        ? 'outputs differ in length only'
        : `line ${at + 1}\n  native: ${JSON.stringify(want[at])}\n  web:    ${JSON.stringify(have[at])}`;
}

for (const seed of seeds) {
    test(`seeded table ${seed}: same bytes as the native planner`, () => {
        const { web, webBytes, native } = allPlanners(`seed-${seed}`, seededTable(seed, rowsPerTable));
        assert.equal(native.status, 0, native.stderr);
        for (const result of [web, webBytes]) {
            assert.equal(result.status, 0, result.message);
            assert.equal(result.message, '');
        }
        expectSameBytes(web.output, native);
        expectSameBytes(webBytes.output, native);
    });
}

test("bytes that are no UTF-8 go through the page's planner unchanged", () => {
    const table = Buffer.concat([
        Buffer.from('class,slope,response,concentration,notes\n'),
        Buffer.from('slow,0.5,30,100,caf\xe9\n', 'latin1'),
        Buffer.from('mild,\xff\xfe7,30,100,\xff\x00raw\n', 'latin1'),
        Buffer.from('fast,7\xff,20,10,\xc3\n', 'latin1'),
        Buffer.from('w\xefnk,2,20,10,x\n', 'latin1'),
    ]);
    const { webBytes, native } = allPlanners('not-utf8', table);
    assert.equal(native.status, 0, native.stderr);
    assert.equal(webBytes.status, 0, webBytes.message);
    expectSameBytes(webBytes.output, native);
});

// Outcomes the comparison must keep reaching, so a change to the generator cannot hollow it out.
const outcomes = [
    'zero-input',
    'division-by-zero',
    'overflow',
    'invalid-operation',
    'unknown-class',
    'Out of dynamic range',
    'Please increase analyte',
    'Please decrease analyte',
    'Please increase ligand',
    'Please decrease ligand',
    ',low,',
    ',high,',
    ',ok,',
    // a suggestion written in exponent form
    /,\d\.\d{14}E\+\d+,/,
];

test('the seeded tables reach every outcome worth comparing', () => {
    const output = seeds.map((seed) => core.planTable(seededTable(seed, rowsPerTable)).output).join('');
    const reached = (outcome) => (typeof outcome === 'string' ? output.includes(outcome) : outcome.test(output));
    assert.deepEqual(outcomes.filter((outcome) => !reached(outcome)).map(String), []);
});

for (const [name, text] of refusedTables) {
    test(`refused table (${name}): the native message and no output`, () => {
        const { web, webBytes, native } = allPlanners(name, text);
        assert.equal(native.status, 2);
        for (const result of [web, webBytes]) {
            assert.equal(result.status, 2);
            assert.equal(result.output.length, 0);
            assert.equal(result.message, refusalMessage(native.stderr));
        }
    });
}

// The faces the page uses for lab tables: what describeTable says before planning, and planning
// in pieces with a separator, a column choice and decimal commas, against bindora-batch.
test('a lab table: described, then planned in pieces like bindora-batch --decimal-comma', () => {
    const table =
        'Slope (RU/s);Response (RU);Conc (nM);Dissociation;note\n' +
        '0,5;30;100;mild;"a;<b>"\n' +
        '\n' +
        '2;20;10;fast;x\n' +
        '1;2,25;3;wink;\n';
    const bytes = new TextEncoder().encode(table);
    const described = core.describeTable(bytes);
    assert.deepEqual(described, {
        status: 0,
        message: '',
        separator: ';',
        header: ['Slope (RU/s)', 'Response (RU)', 'Conc (nM)', 'Dissociation', 'note'],
        matched: [1, 2, 3, 0, -1],
        columnNames: ['class', 'slope', 'response', 'concentration', 'max_signal', 'tested_capture'],
        required: [false, true, true, true, false, false],
        missing: [],
        withoutHeader: false,
        problems: [],
        decimalCommas: [
            { column: 1, cell: 0, line: 2 },
            { column: 2, cell: 1, line: 5 },
        ],
    });
    // Read with commas the header is one cell: nothing is read as a required column.
    const withCommas = core.describeTable(bytes, { separator: ',' });
    assert.equal(withCommas.missing.length, 3);
    assert.deepEqual(withCommas.problems, [
        {
            cells: [],
            message:
                'No column is read as slope, response, concentration (required): choose the column that holds each.',
        },
    ]);

    const file = path.join(scratch, 'lab.csv');
    writeFileSync(file, table);
    const native = spawnSync(nativePlanner(), ['--decimal-comma', file]);
    assert.equal(native.status, 0, native.stderr.toString());
    const pieces = [];
    const planned = core.planTableInPieces(
        bytes,
        (piece) => pieces.push(piece),
        () => {},
        { separator: ';', decimalComma: true },
    );
    assert.equal(planned.status, 0, planned.message);
    expectSameBytes(Buffer.concat(pieces), { stdout: native.stdout });

    // The user's own matching: the note column as the class reads "x" as no class at all.
    const chosen = core.describeTable(bytes, { columns: [1, 2, 3, -1, 0] });
    assert.deepEqual(chosen.matched, [1, 2, 3, -1, 0]);
    const rows = [];
    core.planTableInPieces(
        bytes,
        (piece) => rows.push(Buffer.from(piece)),
        () => {},
        { columns: [1, 2, 3, -1, 0], decimalComma: true },
    );
    assert.match(
        Buffer.concat(rows).toString(),
        /\n2;20;10;fast;x;;;;;;unknown-class;"class ""x"" is not slow, mild, fast or wink"\n/,
    );

    const cells = core.tableCells(bytes, ';', 2);
    assert.deepEqual(cells, { rows: [described.header, ['0,5', '30', '100', 'mild', 'a;<b>']], count: 4, message: '' });
    const columns = core.planColumns();
    assert.deepEqual(
        columns.map((c) => c.name),
        described.columnNames,
    );
    assert.ok(columns[3].words.includes('conc'));
    assert.equal(columns[1].unit, 'RU/s');
});

// What the page's results view draws by: the columns bindora-batch ends its rows in, each
// suggestion's check where the planner writes its code, what that code judged, and the result the
// series starts from.
test('the result columns the page draws by: as bindora-batch writes them', () => {
    const file = path.join(scratch, 'result-columns.csv');
    writeFileSync(file, 'class,slope,response,concentration,max_signal,tested_capture\nmild,0.5,30,100,300,1000\n');
    for (const series of [false, true]) {
        const run = spawnSync(nativePlanner(), series ? ['--series', file] : [file]);
        assert.equal(run.status, 0, run.stderr.toString());
        const [header, row] = run.stdout
            .toString('utf8')
            .trim()
            .split('\n')
            .map((line) => line.split(','));
        const columns = core.resultColumns(series);
        const ends = [...columns.results, ...columns.series];
        assert.equal(columns.series.length > 0, series);
        assert.deepEqual(header.slice(header.length - ends.length), ends);
        const first = header.length - ends.length;
        const judged = columns.suggestions.map(({ check }) => {
            const code = row[first + check];
            return [code, columns.checks.find((known) => known.code === code)?.flagged];
        });
        // The row's max conc is in band, its capture level flagged as too high.
        assert.deepEqual(judged, [
            ['ok', false],
            ['high', true],
        ]);
        assert.deepEqual(
            columns.suggestions.map(({ cell }) => header[first + cell]),
            ['max_conc', 'capture_level'],
        );
        if (series) assert.equal(row[header.indexOf(columns.series[0])], row[header.indexOf(columns.seriesOf)]);
    }
});
