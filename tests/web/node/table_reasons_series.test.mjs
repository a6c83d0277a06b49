// SPDX-License-Identifier: MIT
// Level: node. The planned table's bytes, its reasons, the note on its rows and the series
// columns are the module's, planned as the page's worker plans them: no browser changes them.
// A table planned as "Plan a table" plans it, through the module's planTableInPieces: rows not
// planned say why, the note counts them, empty rows are kept apart and CRLF stays CRLF; a table
// in µM plans as the same table in nM; the 6-point series adds conc_1 to conc_6 byte for byte as
// bindora-batch --series writes them, and a factor the planner refuses gets its message.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { coreModulePath, mustExist } from '../lib/build_paths.mjs';
import { refusalMessage, runNativePlanner } from '../lib/native_planner.mjs';

let core;
let scratch;
before(async () => {
    core = await createRequire(import.meta.url)(mustExist(coreModulePath))();
    scratch = mkdtempSync(path.join(os.tmpdir(), 'bindora-reasons-series-'));
});
after(() => rmSync(scratch, { recursive: true, force: true }));

function scratchFile(name, text) {
    const file = path.join(scratch, name);
    writeFileSync(file, text);
    return file;
}

// The table planned in pieces as the page's worker plans it: {status, message, summary, output
// (bytes), header and rows (the planned records' cells)}.
function planned(text, options = {}) {
    const pieces = [];
    const result = core.planTableInPieces(
        new TextEncoder().encode(text),
        (piece) => pieces.push(piece),
        () => {},
        options,
    );
    const output = Buffer.concat(pieces.map((piece) => Buffer.from(piece)));
    if (result.status !== core.planStatus.planned) return { ...result, output };
    const [header, ...rows] = core.tableCells(output, options.separator, 1000).rows;
    return { ...result, output, header, rows };
}

test('rows not planned say why, the note counts them, and empty rows are kept apart', () => {
    // A comma-decimal lab's export: semicolons, CRLF, the trailing empty rows it saves.
    const table =
        'Dissociation;Slope (RU/s);Response (RU);Conc (nM)\r\n' +
        'mild;0.5;30;100\r\n' +
        'mild;0.5;;100\r\n' +
        'medium;0.5;30;100\r\n' +
        'slow;n.d.;30;100\r\n' +
        'fast;0.5;30;0\r\n' +
        ';;;\r\n' +
        ';;;\r\n';
    const result = planned(table);
    assert.equal(result.status, core.planStatus.planned, result.message);
    const native = runNativePlanner(scratchFile('lab.csv', table));
    assert.equal(native.status, 0);
    assert.ok(result.output.equals(native.stdout), "the planned table differs from bindora-batch's output");
    assert.ok(result.output.toString('utf8').endsWith(';;;;;;;;;;\r\n'), 'the lines keep their CRLF');
    assert.deepEqual(
        result.rows.map((row) => row.slice(-2)),
        [
            ['', ''],
            ['zero-input', 'response is empty'],
            ['unknown-class', 'class "medium" is not slow, mild, fast or wink'],
            ['zero-input', 'slope "n.d." is not a number'],
            ['zero-input', 'concentration "0" is 0'],
            ['', ''],
            ['', ''],
        ],
    );
    assert.equal(
        result.summary.note,
        '1 row planned, 4 not planned: line 3: response is empty; line 4: class "medium" is not ' +
            'slow, mild, fast or wink; line 5: slope "n.d." is not a number; 1 more in the reason ' +
            'column. 2 rows are empty, kept as they are.',
    );
});

test('a table in µM plans as the same table typed in nM', () => {
    const rows = (unit, cells) =>
        `class,slope,response,Conc (${unit}),max_signal,tested_capture\n` +
        cells.map((conc, i) => `${['slow', 'mild', 'fast', 'wink'][i % 4]},0.5,30,${conc},100,200\n`).join('');
    // The results from max_conc on; the reason quotes the cell as written, the other results
    // must be the same.
    const results = (text) => {
        const { header, rows: cells } = planned(text);
        return cells.map((row) => row.slice(header.indexOf('max_conc'), -1));
    };
    const micromolar = results(rows('\u00B5M', ['0.1', '.05', '1.005', ' 2 ', '1e-1', '0']));
    const nanomolar = results(rows('nM', ['100', '50', '1005', '2000', '100', '0']));
    assert.deepEqual(micromolar, nanomolar);
    assert.equal(micromolar[0][0], '187');
});

// In band, flagged high, flagged low, a zero input, an unknown class.
const panel =
    'class,slope,response,concentration,max_signal,tested_capture\n' +
    'slow,0.5,30,100,100,200\n' +
    'slow,0.2,40,100,100,200\n' +
    'wink,5,10,100,100,200\n' +
    'mild,0,30,100,,\n' +
    'odd,1,1,1,,\n';
const seriesHeader = ['conc_1', 'conc_2', 'conc_3', 'conc_4', 'conc_5', 'conc_6'];

for (const [label, factor, options, firstSeries] of [
    ['factor 3', '3', ['--series', '--factor', '3'], ['187', '62.3', '20.8', '6.93', '2.31', '0.770']],
    ['the default factor', null, ['--series'], ['187', '93.5', '46.8', '23.4', '11.7', '5.84']],
]) {
    test(`the series (${label}) adds six columns to the planned rows`, () => {
        const result = planned(panel, factor === null ? { series: true } : { series: true, factor });
        assert.equal(result.status, core.planStatus.planned, result.message);
        const native = runNativePlanner(scratchFile('panel.csv', panel), options);
        assert.equal(native.status, 0);
        assert.ok(result.output.equals(native.stdout), "the planned table differs from bindora-batch's output");
        assert.deepEqual(result.header.slice(-8), ['error', 'reason', ...seriesHeader]);
        const cells = result.rows;
        assert.deepEqual(cells[0].slice(-6), firstSeries);
        // The error row and the unknown class have none.
        assert.deepEqual(cells[3].slice(-8), ['zero-input', 'slope "0" is 0', '', '', '', '', '', '']);
        assert.deepEqual(cells[4].slice(-8), [
            'unknown-class',
            'class "odd" is not slow, mild, fast or wink',
            '',
            '',
            '',
            '',
            '',
            '',
        ]);
    });
}

for (const factor of ['2,5', '1.2', '2x', '']) {
    test(`a factor the planner refuses ("${factor}") gets its message and no table`, () => {
        const result = planned(panel, { series: true, factor });
        assert.equal(result.status, core.planStatus.refused);
        assert.equal(result.output.length, 0);
        const native = runNativePlanner(scratchFile('panel.csv', panel), ['--series', '--factor', factor]);
        assert.equal(native.status, 2);
        const refusal = refusalMessage(native.stderr).replace(/^--factor: /, '');
        assert.ok(result.message.includes(refusal), `${result.message} / ${refusal}`);
        // Put right, the same table plans with the series.
        const putRight = planned(panel, { series: true, factor: '2.5' });
        assert.deepEqual(putRight.header.slice(-6), seriesHeader);
    });
}
