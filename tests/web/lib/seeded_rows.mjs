// SPDX-License-Identifier: MIT
// Seeded CSV tables for comparing the WebAssembly planner with the native one: realistic rows
// of all four classes typed in many ways, odd and extreme texts, ties of the rounding, every
// arithmetic fault, and the header and quoting variants the planner accepts.

// A small, fast generator whose sequence depends only on the seed.
export function seededRandom(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    return {
        next,
        below: (n) => Math.floor(next() * n),
        pick: (list) => list[Math.floor(next() * list.length)],
        logUniform: (lo, hi) => Math.exp(Math.log(lo) + next() * (Math.log(hi) - Math.log(lo))),
    };
}

const classNames = ['slow', 'mild', 'fast', 'wink'];
const unknownClasses = ['medium', 'slo w', 'fast.', 'sl\u00f3w', '4', 'Option2', '-', '\u00a0mild'];

// Field texts whose reading is a case of its own (valid UTF-8 only: the page hands the planner
// text, not bytes).
const oddTexts = [
    '',
    ' ',
    'abc',
    ' 12.5 ',
    '1 000',
    '12,5',
    '.5',
    '-.5',
    '5.',
    '.',
    '1e3',
    '1E+3',
    '2D2',
    '2d-2',
    '100 nM',
    '1.2.3',
    '-',
    '+',
    '+7',
    '--7',
    '1e',
    '1e+',
    'e5',
    '.e5',
    '&H10',
    '&h1f',
    '&HFFFF',
    '&H8000',
    '&H7FFF',
    '&H10000',
    '&HFFFFFFFF',
    '&H80000000',
    '&H1FFFFFFFF',
    '&H',
    '&HG1',
    '&O17',
    '&o777',
    '&O177777',
    '&O37777777777',
    '&O8',
    '-&H10',
    '1e400',
    '-1e400',
    '1e-400',
    '0e999999',
    '4.9e-324',
    '1e-320',
    '1.7976931348623157e308',
    '1.7976931348623159e308',
    '9'.repeat(310),
    '0.' + '0'.repeat(400) + '1e405',
    '1' + '0'.repeat(40),
    '1e' + '0'.repeat(3000) + '2',
    '1e' + '9'.repeat(3000),
    '1e-' + '9'.repeat(3000),
    '0.1000000000000000055511151231257827',
    '12\t5',
    '\t12',
    '1\n2',
    '12\r',
    '\r12',
    '\uff11\uff12',
    '\u22125',
    '12\u00b5',
    '12"5',
    '"12"',
    '0',
    '0.0',
    '-0',
    '0'.repeat(30) + '42',
    '$12',
    '12%',
    '12\u00005',
    '9007199254740993',
    '1'.repeat(800) + 'e-790',
    '4.' + '9'.repeat(700) + 'e-324',
];

// Whole rows whose outcome random texts almost never reach: each fault, a band edge, and
// suggestions that round an exact half (x = 11.25 makes C * 32 / x a half for these C).
const fixedRows = [
    ['fast', '0.015359299478594343', '1', '100', '100', '200'],
    ['slow', '0.04210917913942884', '1', '100', '', '200'],
    ['slow', '2e100', '1', '100', '100', '200'],
    ['slow', '1e400', '40', '100', '100', '200'],
    ['slow', '0.2', '40', '0.5', '', ''],
    ['wink', '1e-300', '1e300', '3', '10', '10'],
    ['slow', '0.2', '40', '1e300', '1e400', '200'],
    ...[1, 3, 5, 7, 9, 11, 2 ** 40 + 1, 12345677].map((odd) => ['slow', '0.2', '40', String(0.17578125 * odd), '', '']),
];

function typedNumber(random, value) {
    switch (random.below(8)) {
        case 0:
            return String(value);
        case 1:
            return value.toExponential(random.below(10));
        case 2:
            return value.toFixed(random.below(6));
        case 3:
            return value.toPrecision(1 + random.below(15)).replace('e', random.pick(['D', 'd', 'E']));
        default:
            return value.toPrecision(random.pick([2, 3, 4, 6, 8]));
    }
}

function decorated(random, text) {
    switch (random.below(12)) {
        case 0:
            return ' ' + text + ' ';
        case 1:
            return text + random.pick([' nM', 'RU', ',5', '.3.4', 'x']);
        case 2:
            return text.startsWith('-') ? text : '+' + text;
        default:
            return text;
    }
}

function classCell(random) {
    const pick = random.below(20);
    if (pick === 0) return random.pick(unknownClasses);
    if (pick === 1) return random.pick(['', ' ', '\t']);
    let name = random.pick(classNames);
    if (pick < 5) name = [...name].map((c) => (random.below(2) ? c.toUpperCase() : c)).join('');
    if (pick < 8) name = random.pick([' ', '\t', '']) + name + random.pick([' ', '\t\t', '']);
    return name;
}

function realisticRow(random) {
    const response = random.logUniform(2, 2000);
    const slopeIndex = random.logUniform(0.003, 3) * (random.below(20) ? 1 : -1);
    const concentration = random.below(3) ? random.logUniform(0.5, 5000) : 1 + random.below(12);
    const capture = random.below(2) ? random.logUniform(20, 2000) : random.pick([1, 5, 25, 100, 500]);
    const signal = random.logUniform(5, 2000);
    return [
        classCell(random),
        typedNumber(random, (slopeIndex * response) / 5.625),
        typedNumber(random, response),
        typedNumber(random, random.below(30) ? concentration : -concentration),
        random.below(8) ? typedNumber(random, signal) : random.pick(['', '0', '-40']),
        random.below(8) ? typedNumber(random, capture) : random.pick(['', '0', '-100']),
    ];
}

function oddRow(random) {
    const row = realisticRow(random);
    for (let column = 1; column < row.length; ++column) {
        row[column] = random.below(4) ? decorated(random, row[column]) : random.pick(oddTexts);
    }
    return row;
}

// Magnitudes near both ends of the double range, to reach every overflow and underflow.
function extremeRow(random) {
    const row = [random.pick(classNames)];
    for (let column = 1; column < 6; ++column) {
        const exponent = random.pick([-324 + random.below(45), -20 + random.below(41), 280 + random.below(29)]);
        const mantissa = (1 + random.next() * 8.99) * (random.below(4) ? 1 : -1);
        row.push(`${mantissa.toFixed(3)}e${exponent}`);
    }
    return row;
}

const extraTexts = [
    '',
    'plain',
    'with, comma',
    'say "hi"',
    'line one\nline two',
    'crlf\r\ninside',
    'caf\u00e9 \u2014 \u{1f9ea}',
    ' padded ',
];

function csvCell(text, quoteAlways) {
    const mustQuote = /[,"\r\n]/.test(text);
    return mustQuote || quoteAlways ? '"' + text.replaceAll('"', '""') + '"' : text;
}

// How one table spells its header and ends its lines; `columns` maps header cells onto the
// row's fields (0 class, 1..5 the inputs, -1 a free column carried through).
const layouts = [
    {
        columns: [
            ['class', 0],
            ['slope', 1],
            ['response', 2],
            ['concentration', 3],
            ['max_signal', 4],
            ['tested_capture', 5],
        ],
        lineEnd: '\n',
    },
    {
        columns: [
            ['analyte', -1],
            ['tested_capture', 5],
            ['Concentration', 3],
            ['CLASS', 0],
            ['slope', 1],
            ['max_signal', 4],
            ['response', 2],
        ],
        lineEnd: '\r\n',
        bom: true,
    },
    {
        columns: [
            [' Slope ', 1],
            ['RESPONSE', 2],
            ['\tConcentration', 3],
            ['Class\t', 0],
            ['notes, free', -1],
        ],
        lineEnd: '\n',
        quoteAlways: true,
    },
    {
        columns: [
            ['slope', 1],
            ['response', 2],
            ['concentration', 3],
            ['Max_Signal', 4],
            [' tested_capture', 5],
        ],
        lineEnd: '\r\n',
        noFinalLineEnd: true,
    },
];

// One whole table as text: `rows` generated rows from `seed`, the fixed rows mixed in.
export function seededTable(seed, rows) {
    const random = seededRandom(seed);
    const layout = layouts[seed % layouts.length];
    const table = [];
    for (let i = 0; i < rows; ++i) {
        const kind = random.next();
        table.push(kind < 0.6 ? realisticRow(random) : kind < 0.9 ? oddRow(random) : extremeRow(random));
    }
    for (const row of fixedRows) table.splice(random.below(table.length + 1), 0, [...row]);

    const lines = [layout.columns.map(([name]) => csvCell(name, layout.quoteAlways)).join(',')];
    for (const row of table) {
        const cells = layout.columns.map(([, field]) => (field < 0 ? random.pick(extraTexts) : row[field]));
        lines.push(cells.map((cell) => csvCell(cell, layout.quoteAlways)).join(','));
    }
    const text = lines.join(layout.lineEnd) + (layout.noFinalLineEnd ? '' : layout.lineEnd);
    return (layout.bom ? '\ufeff' : '') + text;
}

// Tables the planner refuses, each with the kind of fault its message names.
export const refusedTables = [
    ['empty', ''],
    ['missing slope', 'class,response,concentration\nslow,30,100\n'],
    ['a short row', 'slope,response,concentration\n0.5,30,100\n1,2\n'],
    ['a long row', 'slope,response,concentration\n0.5,30,100\n1,2,3,4\n'],
    ['an unclosed quote', 'slope,response,concentration\n0.5,30,"100\n1,2,3\n'],
    ['text after a closing quote', 'slope,response,concentration\n0.5,"30"x,100\n'],
];

// A table that takes a while to plan: rows of every class, a third without capture data, about
// 26 bytes a row.
export function largeTable(rows) {
    const random = seededRandom(5);
    const classes = ['slow', 'mild', 'fast', 'wink'];
    const lines = ['class,slope,response,concentration,max_signal,tested_capture'];
    for (let i = 0; i < rows; ++i) {
        const capture = i % 3 === 0 ? ',' : `${50 + random.below(200)},${100 + random.below(400)}`;
        lines.push(
            `${classes[i % 4]},${(0.05 + random.next() * 2).toFixed(3)},` +
                `${(5 + random.next() * 100).toFixed(1)},${1 + random.below(500)},${capture}`,
        );
    }
    return lines.join('\n') + '\n';
}
