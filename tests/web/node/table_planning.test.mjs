// SPDX-License-Identifier: MIT
// Level: node. It asserts what the planner's worker answers for a table (the planned bytes, the
// rows shown, the text to copy, the reasons and notes), the same WebAssembly and script in every
// engine, so no browser changes it.
// "Plan a table" as the page's worker answers it, without a browser: a malformed table's
// refusal, a planned table planned again, a Windows-1252 export, the decimal commas' question,
// number cells with text after their number, inputs and a class column no header names, and
// quoted cells that go through copied text.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { refusalMessage, runNativePlanner } from '../lib/native_planner.mjs';
import { classOf, runBatch } from '../lib/lab_table_page.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { readTable } from '../lib/table_worker.mjs';
import { workedRow } from '../lib/worked_rows.mjs';

const scratchFile = useScratchFiles('bindora-table-planning-');

for (const [label, text, line] of [
    ['a row with a cell too few', 'class,slope,response,concentration\nslow,0.5,30,100\nmild,1,50\n', 3],
    ['a quoted cell never closed', 'slope,response,concentration\n0.5,30,100\n1,50,"50\n2,20,10\n', 3],
]) {
    test(`a malformed table (${label}) is refused naming the line, as bindora-batch refuses it`, async () => {
        const table = await readTable(text);
        const refused = await table.plan();
        assert.equal(refused.kind, 'refused');
        assert.equal(refused.status, table.status.refused);
        assert.match(refused.message, new RegExp(`\\bline ${line}\\b`));
        const native = runNativePlanner(scratchFile('broken.csv', text));
        assert.equal(native.status, 2);
        assert.equal(refused.message, refusalMessage(native.stderr));
    });
}

test('a planned table planned again comes back the same, byte for byte', async () => {
    // Rows planned, unplanned and empty, with CRLF line ends: the second planning replaces the
    // result columns the first one wrote instead of reading them as the lab's own.
    const text =
        'Sample;Dissociation;Slope (RU/s);Response (RU);Conc (uM)\r\n' +
        'A1;mild;0.5;30;0.1\r\n' +
        'A2;slow;n.d.;30;0.1\r\n' +
        ';;;;\r\n' +
        'A3;wink;2;250;1.5\r\n';
    const first = await readTable(text);
    const once = await first.bytes(await first.plan());
    const second = await readTable(once);
    const again = await second.bytes(await second.plan());
    assert.ok(again.equals(once), `planned again:\n${again}\nfirst:\n${once}`);
    assert.ok(once.equals(runNativePlanner(scratchFile('run-again.csv', text)).stdout));
});

// A French spreadsheet's export: Windows-1252, semicolons, decimal commas, header words of its own.
const frenchRows =
    'L\xf6sung A;0,5;30;0,1;d\xe9j\xe0 vu\r\n' + 'B\xeata;0,2;40;0,1;\xab ok \xbb\r\n' + 'Gamma;n.d.;40;0,1;\r\n';
const frenchHeader = '\xc9chantillon;Pente (RU/s);R\xe9ponse (RU);Concentration (\xb5M);Remarque\r\n';
const englishHeader = '\xc9chantillon;slope (RU/s);response (RU);Concentration (\xb5M);Remarque\r\n';
const resultNames = ';max_conc;capture_level;max_conc_check;capture_level_check;advice;error;reason\r\n';

test('a French Windows-1252 export: its note, its cells as characters, planned as chosen with its bytes kept', async () => {
    const table = await readTable(Buffer.from(frenchHeader + frenchRows, 'latin1'));
    const { matching, firstRows } = table.described;
    assert.equal(
        matching.encodingNote,
        'The table is not UTF-8: it is read as Windows-1252, the encoding older spreadsheets save in, ' +
            'and the saved file keeps its bytes as they are.',
    );
    assert.deepEqual(
        matching.cells.map((name, i) => [name, firstRows[1][i]]),
        [
            ['\u00c9chantillon', 'L\u00f6sung A'],
            ['Pente (RU/s)', '0,5'],
            ['R\u00e9ponse (RU)', '30'],
            ['Concentration (\u00b5M)', '0,1'],
            ['Remarque', 'd\u00e9j\u00e0 vu'],
        ],
    );
    await table.choose(1, 'slope');
    await table.choose(2, 'response');
    const planned = await table.plan({ decimalComma: true });
    assert.equal(planned.rows[1][0], 'L\u00f6sung A');
    assert.equal(planned.rows[1][4], 'd\u00e9j\u00e0 vu');
    assert.match(planned.summary.note, /line 4: slope "n\.d\." is not a number/);

    // The export's own bytes, then the results, as bindora-batch plans the same rows under header
    // words it reads, with the decimal comma read as a point.
    const saved = await table.bytes(planned);
    const batch = runBatch(scratchFile('english.csv', Buffer.from(englishHeader + frenchRows, 'latin1')), [
        '--decimal-comma',
    ]);
    assert.equal(batch.status, 0);
    assert.match(batch.stderr, /warning: the table is not UTF-8: it is read as Windows-1252/);
    const headerEnd = (bytes) => bytes.indexOf('\r\n') + 2;
    assert.ok(
        saved.subarray(0, headerEnd(saved)).equals(Buffer.from(frenchHeader.slice(0, -2) + resultNames, 'latin1')),
        saved.subarray(0, headerEnd(saved)).toString('latin1'),
    );
    assert.ok(saved.subarray(headerEnd(saved)).equals(batch.stdout.subarray(headerEnd(batch.stdout))));
    assert.ok(saved.includes(Buffer.from('L\xf6sung A;0,5;30;0,1;d\xe9j\xe0 vu;136;', 'latin1')));
});

test('a number cell that goes on after its number is not planned, with its reason', async () => {
    const table = await readTable(
        'class;slope;response;Conc (nM)\nslow;0.5;30;100\nslow;0.5;30;0.1 \u00B5M\nslow;12 RU/s;30;100\n',
    );
    const planned = await table.plan();
    const rows = planned.rows.slice(1);
    assert.deepEqual(
        rows.map((row) => row.at(-2)),
        ['', 'unread-text', 'unread-text'],
    );
    assert.match(
        rows[1].at(-1),
        /^concentration "0\.1 \u00B5M" goes on after its number: "\u00B5M" is not read; write the number alone \(0\.1\)/,
    );
});

test('a column of class words no header names: the note says what it looks like and what to choose', async () => {
    const table = await readTable(
        'Sample,Kinetik,Slope (RU/s),Response (RU),Conc (nM)\nA1,slow,0.5,30,100\nA2,,0.5,30,100\nA3,WINK,2,20,10\n',
    );
    assert.deepEqual(table.described.matching.unclaimed, [1]);
    assert.equal(
        table.described.matching.unclaimedNote,
        'The header cell "Kinetik" names no column, though it looks like a class column (every cell is slow, ' +
            'mild, fast or wink). Choose below what it holds, or "kept, not read" to carry it through to the ' +
            'output unread; Plan waits for your choice.',
    );
});

for (const [name, separator] of [
    ['commas', ','],
    ['semicolons', ';'],
    ['tabs', '\t'],
]) {
    test(`a quoted cell holding a separator and a line end (${name}) is the same cell in the text copied and read back`, async () => {
        const cell = `a${separator} b\nc`;
        const text =
            ['note', 'slope', 'response', 'concentration'].join(separator) +
            '\n' +
            [`"${cell}"`, '0.5', '30', '100'].join(separator) +
            '\n';
        const table = await readTable(text);
        const planned = await table.plan();
        assert.equal(planned.rows[1][0], cell);
        // The copied text pasted into the paste box: read at once, the same cell planned again.
        const pasted = await readTable(planned.tsv, { pasted: true });
        const again = await pasted.plan();
        assert.equal(again.rows.length, 2);
        assert.equal(again.rows[1][0], cell);
        assert.deepEqual(again.rows[0].slice(0, 4), ['note', 'slope', 'response', 'concentration']);
    });
}

// The column each header cell is read as, by its name without a unit ("kept, not read" for none).
const columnsRead = (table, { matching }) =>
    matching.choice.map((choice) =>
        choice === matching.notUsed.column
            ? matching.notUsed.heading
            : table.described.columnChoices.find((entry) => entry.choice === choice).words.replace(/ \(.*\)$/, ''),
    );

test('a semicolon file with decimal commas and unit headers: its columns, and the question names the first line of each', async () => {
    // Numbers as a lab in a decimal-comma locale keeps them, in the columns' own order.
    const withComma = (number) => number.replace('.', ',');
    const rows = [
        'slow_all_in_band',
        'concentration_too_high',
        'on_the_band_edge',
        'both_too_low',
        'no_capture_data',
    ].map((label) => workedRow(label).inputs);
    const table = await readTable(
        'Slope (RU/s);Response (RU);Conc (nM);Dissociation\n' +
            rows
                .map(
                    (r) =>
                        [withComma(r.slope), withComma(r.response), withComma(r.concentration), classOf[r.option]].join(
                            ';',
                        ) + '\n',
                )
                .join(''),
    );
    assert.deepEqual(
        table.described.matching.cells.map((name, i) => [name, columnsRead(table, table.described)[i]]),
        [
            ['Slope (RU/s)', 'slope'],
            ['Response (RU)', 'response'],
            ['Conc (nM)', 'concentration'],
            ['Dissociation', 'class'],
        ],
    );
    // Named before anything is planned: the columns and the first line of each.
    assert.match(
        table.described.matching.decimalCommaNote,
        /"Slope \(RU\/s\)" \(read as slope\) from line 2; "Conc \(nM\)" \(read as concentration\) from line 4/,
    );
});

test('rows pasted without a header from a decimal-comma spreadsheet: the question comes with the columns and names the pasted line', async () => {
    const table = await readTable('slow\t0,5\t30\t100\nfast\t2\t20\t10\n', { pasted: true });
    // The first row is not read as a header, so its cells are looked at once the columns are chosen.
    assert.equal(table.described.matching.decimalCommaNote, '');
    let answer;
    for (const [i, column] of ['class', 'slope', 'response', 'concentration'].entries()) {
        answer = await table.choose(i, column);
    }
    assert.match(answer.matching.decimalCommaNote, /are in Column 2 \(read as slope\) from line 1\./);
});

test('bindora-batch on tables with inputs and a class column no header names: it names the cells and plans', () => {
    const inputs = runBatch(
        scratchFile(
            'lab.csv',
            'Sample,Slope (RU/s),Response (RU),Conc (nM),Rmax,Capture (RU)\nA1,0.5,30,100,100,200\nA2,2,20,10,60,150\n',
        ),
    );
    assert.equal(inputs.status, 0);
    assert.match(inputs.stderr, /"Rmax" names no column[^\n]*\n[^\n]*"Capture \(RU\)" names no column/);
    const kinetik = runBatch(
        scratchFile(
            'kinetik.csv',
            'Sample,Kinetik,Slope (RU/s),Response (RU),Conc (nM)\nA1,slow,0.5,30,100\nA2,,0.5,30,100\nA3,WINK,2,20,10\n',
        ),
    );
    assert.equal(kinetik.status, 0);
    assert.match(kinetik.stderr, /"Kinetik" names no column, though it looks like a class column/);
    assert.match(kinetik.stderr, /no column is read as class: every row is planned as mild\n$/);
});
