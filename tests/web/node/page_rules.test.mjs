// SPDX-License-Identifier: MIT
// Level: node. It asserts the module's words and values that the page takes from it, which no
// browser changes.
// What the page's table planner takes from the module instead of working it out itself: how a
// table's columns are offered for matching, the header line of a table without one, the
// separator of pasted rows, the text copied for a spreadsheet, and the values the module's faces
// check and fill in. The values the planner shares with the page are typed out here again on
// purpose. Runs in node, without a browser.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { before, test } from 'node:test';

import { coreModulePath, mustExist } from '../lib/build_paths.mjs';

let core;

before(async () => {
    core = await createRequire(import.meta.url)(mustExist(coreModulePath))();
});

const bytesOf = (text) => new TextEncoder().encode(text);
const notUsed = { column: -1, heading: 'kept, not read' };
const noteOf = (places) =>
    'Numbers with a decimal comma, such as "0,5", are in ' +
    places +
    '. As typed into the window a comma ends the number ("0,5" is read as 0). How should they be read?';
// What the matching says of a table with nothing to ask about besides its cells and choice.
const nothingAsked = { unclaimed: [], unclaimedNote: '', encodingNote: '' };

// Each case: a table described as the page's worker describes it, and the matching the page
// then draws.
const matchingCases = [
    {
        label: 'a header the planner reads: its cells, their columns, the decimal commas in its lines',
        text: 'Slope (RU/s);Response (RU);Conc (nM);note\n0,5;30;100;x\n2;2,5;10;y\n',
        options: {},
        matching: {
            cells: ['Slope (RU/s)', 'Response (RU)', 'Conc (nM)', 'note'],
            choice: [1, 2, 3, -1],
            notUsed,
            decimalCommaNote: noteOf(
                '"Slope (RU/s)" (read as slope) from line 2; "Response (RU)" (read as response) from line 3',
            ),
            ...nothingAsked,
        },
    },
    {
        label: 'header cells that look like inputs no column claims, and a line that is not UTF-8 nor Windows-1252',
        // 0x81 is no character in Windows-1252 either.
        text: 'Sample,slope,response,conc,Rmax,Capture (RU)\nA1,0.5,30,100,90,200\nL\xf6sung\x81,1,2,3,4,5\n',
        options: {},
        matching: {
            cells: ['Sample', 'slope', 'response', 'conc', 'Rmax', 'Capture (RU)'],
            choice: [-1, 1, 2, 3, -1, -1],
            notUsed,
            decimalCommaNote: '',
            unclaimed: [4, 5],
            unclaimedNote:
                'The header cells "Rmax" and "Capture (RU)" name no column, though they look like inputs: ' +
                'a maximum response (max_signal) and a capture level (tested_capture). Choose below what each ' +
                'holds, or "kept, not read" to carry them through to the output unread; Plan waits for your choice.',
            encodingNote:
                'From line 3 on, the table holds bytes that are not UTF-8 (a file saved in an older encoding, ' +
                'such as Windows-1252): such characters show as "\ufffd" here, and the saved file keeps their ' +
                'bytes as they are. Saved as "CSV UTF-8", the table shows them as written.',
        },
    },
    {
        label: 'a first record that is a row: numbered cells, nothing read until the user chooses',
        text: '0,5;30;100;mild\n2;20;10;fast\n',
        options: {},
        matching: {
            cells: ['Column 1', 'Column 2', 'Column 3', 'Column 4'],
            choice: [-1, -1, -1, -1],
            notUsed,
            decimalCommaNote: '',
            ...nothingAsked,
        },
    },
    {
        label: "the same under the page's header line: the table's own lines counted",
        text: 'slope;response;concentration;column 4\n0,5;30;100;mild\n2;20;10;fast\n',
        options: { separator: ';', columns: [1, 2, 3, -1], withoutHeader: true },
        matching: {
            cells: ['Column 1', 'Column 2', 'Column 3', 'Column 4'],
            choice: [1, 2, 3, -1],
            notUsed,
            decimalCommaNote: noteOf('Column 1 (read as slope) from line 1'),
            ...nothingAsked,
        },
    },
    {
        label: "bytes that are not UTF-8 under the page's header line: the table's own line named",
        text: 'slope;response;concentration\n0,5;30;100\n2;20;\xe9\x9d10\n',
        options: { separator: ';', columns: [1, 2, 3], withoutHeader: true },
        matching: {
            cells: ['Column 1', 'Column 2', 'Column 3'],
            choice: [1, 2, 3],
            notUsed,
            decimalCommaNote: noteOf('Column 1 (read as slope) from line 1'),
            ...nothingAsked,
            encodingNote:
                'From line 2 on, the table holds bytes that are not UTF-8 (a file saved in an older encoding, ' +
                'such as Windows-1252): such characters show as "\ufffd" here, and the saved file keeps their ' +
                'bytes as they are. Saved as "CSV UTF-8", the table shows them as written.',
        },
    },
    {
        label: 'a table that is not UTF-8 but reads as Windows-1252: its header as its characters, said once',
        text: 'Probe;R\xe9ponse (RU);slope;response;Concentration (\xb5M)\nL\xf6sung;1;0,5;30;100\n',
        options: {},
        matching: {
            cells: ['Probe', 'R\u00e9ponse (RU)', 'slope', 'response', 'Concentration (\u00b5M)'],
            // 7: the concentration in µM, the entry the decoded header's unit picks.
            choice: [-1, -1, 1, 2, 7],
            notUsed,
            decimalCommaNote: noteOf('"slope" (read as slope) from line 2'),
            unclaimed: [1],
            unclaimedNote:
                'The header cell "R\u00e9ponse (RU)" names no column, though it looks like a value in RU. ' +
                'Choose below what it holds, or "kept, not read" to carry it through to the output unread; ' +
                'Plan waits for your choice.',
            encodingNote:
                'The table is not UTF-8: it is read as Windows-1252, the encoding older spreadsheets save in, ' +
                'and the saved file keeps its bytes as they are.',
        },
    },
];

for (const { label, text, options, matching } of matchingCases) {
    test(`the column matching the page draws: ${label}`, () => {
        // The bytes as written: a \xNN in the text is that one byte, as a file in an older
        // encoding holds it.
        core.describeTable(Buffer.from(text, 'latin1'), options);
        assert.deepEqual(core.describedMatching(), matching);
    });
}

test('an empty table leaves nothing of the one described before it to match', () => {
    core.describeTable(bytesOf('slope,response,concentration\n1,2,3\n'));
    core.describeTable(new Uint8Array(0));
    assert.deepEqual(core.describedMatching(), {
        cells: [],
        choice: [],
        notUsed,
        decimalCommaNote: '',
        ...nothingAsked,
    });
});

test("a headerless table's header line: the planner's names, and names of no column for cells not read", () => {
    assert.equal(core.chosenHeaderLine([1, 2, 3, -1], ';'), 'slope;response;concentration;column 4');
    assert.equal(core.chosenHeaderLine([-1, 0, 4], '\t'), 'column 1\tclass\tmax_signal');
    // The line names exactly the chosen columns when the planner reads it.
    const table = core.withHeaderLine(bytesOf('5;0,5;30;100\n'), core.chosenHeaderLine([-1, 1, 2, 3], ';'));
    assert.deepEqual(core.describeTable(table, { separator: ';' }).matched, [-1, 1, 2, 3]);
});

test('pasted rows holding a tab are tab-separated; others are read like a file', () => {
    const cases = [
        ['slope,response\tconcentration\n0.5,30\t100\n', '\t'],
        ['slope\tresponse\tconcentration\n', '\t'],
        ['slope,response,concentration\n0.5,30,100\n', ','],
        ['slope;response;concentration\n', ';'],
    ];
    for (const [text, separator] of cases) {
        assert.equal(core.describeTable(bytesOf(text), { pasted: true }).separator, separator, JSON.stringify(text));
    }
    // A file is not pasted: its separator is found from the header alone.
    assert.equal(core.describeTable(bytesOf(cases[0][0])).separator, ',');
});

test('a planned table copied for a spreadsheet: one planned with tabs as it stands', () => {
    // A CRLF table is planned with CRLF, and copied with LF like any other.
    for (const [text, separator, asItStands] of [
        ['class\tslope\tresponse\tconcentration\tnote\n"mild"\t1\t20\t10\t"a ""b"""\n', '\t', true],
        ['class\tslope\tresponse\tconcentration\tnote\r\n"mild"\t1\t20\t10\t"a ""b"""\r\n', '\t', false],
        ['class;slope;response;concentration\nslow;0.5;30;100\n', ';', false],
    ]) {
        const planned = core.planTableBytes(bytesOf(text));
        assert.equal(planned.status, core.planStatus.planned, planned.message);
        const copied = core.plannedTabSeparated(planned.output, separator);
        assert.equal(copied, core.tabSeparated(planned.output, separator));
        if (asItStands) assert.equal(copied, new TextDecoder().decode(planned.output));
        assert.ok(!copied.includes('\r\n'));
    }
});

test("the faces' separators and the settings a caller may leave out are the module's", () => {
    assert.deepEqual([...core.separators], [',', ';', '\t']);
    assert.deepEqual({ ...core.planSettingDefaults }, { factor: '2' });
    for (const separator of ['|', ' ', ',;', 44]) {
        assert.throws(() => core.tableCells(bytesOf('a,b\n'), separator, 1), RangeError, String(separator));
    }
});
