// SPDX-License-Identifier: MIT
// Level: node. It runs the worker's script and the module in a bare global with only what a
// worker has, answered as the native planner answers; a browser's own worker is met in
// all_engines/ (plan_large, user_flows).
// The table planner's worker as the built page makes it: the module's loader and the worker's
// own inert block, run in a bare global that gives only what a browser's worker has (no
// document, no window, none of the names of the page's scripts). Every step the page asks for
// is answered there as the native planner and the module answer it, with the kinds of the one
// message list and the module's own status names. Runs in node, without a browser.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import vm from 'node:vm';

import { coreModulePath, mustExist, pagePath } from '../lib/build_paths.mjs';
import { refusalMessage, runNativePlanner } from '../lib/native_planner.mjs';

let page;
let compiled;
let scratch;

// The text of one of the page's inert script blocks.
function block(html, id) {
    const found = new RegExp(`<script type="text/plain" id="${id}">([\\s\\S]*?)</script>`).exec(html);
    assert.ok(found, `the page has no block ${id}`);
    return found[1];
}

before(async () => {
    page = readFileSync(mustExist(pagePath), 'utf8');
    compiled = await WebAssembly.compile(Buffer.from(block(page, 'bindoraWasm'), 'base64'));
    scratch = mkdtempSync(path.join(os.tmpdir(), 'bindora-worker-'));
});
after(() => rmSync(scratch, { recursive: true, force: true }));

// The worker's source as the page joins it, run in a global of its own. Messages cross as they
// cross between a page and its worker, as structured clones. Returns the worker's names for the
// statuses and messages, and ask(request): the worker's answer to one request, with the progress
// reports that came before it.
// With `copies`, every copy of bytes into the module's memory and out of it is pushed there as
// { direction: 'in' | 'out', size }: the memory is the one view of a whole buffer of 16 MiB or
// more (no table here is that large), and its set() and slice() are the only ways across.
function startWorker({ started = true, copies = null } = {}) {
    const source = block(page, 'bindoraCore') + '\n;' + block(page, 'bindoraPlanWorker');
    const replies = [];
    let answered = () => {};
    const global = vm.createContext({
        // A worker's own: its address (a blob: URL in the page), importScripts, by which the
        // module's loader knows it runs in one, and the messages out.
        location: { href: 'blob:null/planner-worker' },
        importScripts() {
            throw new Error('the planner loads no script');
        },
        postMessage(reply) {
            replies.push(structuredClone(reply));
            answered();
        },
        // What a worker has from the browser besides the language itself.
        TextEncoder,
        TextDecoder,
        Blob,
        setTimeout,
        clearTimeout,
        console,
    });
    vm.runInContext('globalThis.self = globalThis;', global);
    if (copies) {
        global.copied = (direction, size) => copies.push({ direction, size });
        vm.runInContext(
            `(() => {
                const memory = (view) =>
                    view.byteOffset === 0 && view.byteLength === view.buffer.byteLength && view.byteLength >= 1 << 24;
                const { set, slice } = Uint8Array.prototype;
                Uint8Array.prototype.set = function (source, offset) {
                    if (memory(this)) copied('in', source.length);
                    return set.call(this, source, offset);
                };
                Uint8Array.prototype.slice = function (start, end) {
                    const out = slice.call(this, start, end);
                    if (memory(this)) copied('out', out.length);
                    return out;
                };
            })();`,
            global,
        );
    }
    vm.runInContext(source, global, { filename: 'planner-worker.js' });
    const names = vm.runInContext('({ status: bindoraPlanStatus, messages: bindoraPlanMessages })', global);
    const send = (message) => global.onmessage({ data: structuredClone(message) });
    if (started) send({ kind: names.messages.request.start, module: compiled });
    let number = 0;
    async function ask(request) {
        const id = ++number;
        const from = replies.length;
        const answer = new Promise((resolve) => {
            answered = () => {
                const last = replies[replies.length - 1];
                if (last.kind !== names.messages.reply.progress) resolve(last);
            };
        });
        send({ ...request, id });
        const reply = await answer;
        assert.equal(reply.id, id);
        return { reply, progress: replies.slice(from, -1) };
    }
    return { ...names, ask, send };
}

function scratchFile(name, text) {
    const file = path.join(scratch, name);
    writeFileSync(file, text);
    return file;
}
const bytesOf = (text) => new TextEncoder().encode(text).buffer;
// The records of a planned table as cells; a quoted cell may hold the separator.
const csvRows = (text) =>
    text
        .trimEnd()
        .split('\n')
        .map((line) =>
            [...line.matchAll(/(?:^|,)("(?:[^"]|"")*"|[^,]*)/g)].map(([, cell]) =>
                cell.startsWith('"') ? cell.slice(1, -1).replaceAll('""', '"') : cell,
            ),
        );

test("the status names are the module's own, the same in the worker and the page's script", async () => {
    const core = await createRequire(import.meta.url)(mustExist(coreModulePath))();
    const { status } = startWorker();
    // The numbers are the module's interface, which callers in node read.
    assert.deepEqual({ ...core.planStatus }, { planned: 0, refused: 2, failed: 3 });
    assert.deepEqual({ ...status }, { ...core.planStatus });
    // The page's script carries the same script of names the worker's source does.
    const [statusScript] = /^const bindoraPlanStatus = .*$/m.exec(block(page, 'bindoraPlanWorker'));
    const pageScripts = page.match(/<script>\n[\s\S]*?<\/script>/g).join('\n');
    assert.ok(pageScripts.includes(statusScript), "the page's script names the statuses otherwise");
});

const table = 'class,slope,response,concentration\nslow,0.5,30,100\nwink,5,10,100\n';
const headerless = 'slow,0.5,30,100\nwink,5,10,100\n';

// Each case: a table read by the worker, then the steps asked of it, each with what its answer
// must be. `status` names the module's status of the answer; a planned answer is compared with
// the native planner on the table as planned (`asPlanned`, with the header the page made).
const cases = [
    {
        label: 'a table whose header names its columns: described, then planned',
        text: table,
        steps: [
            { kind: 'describe', options: {}, reply: 'described', status: 'planned' },
            { kind: 'plan', options: { separator: ',' }, reply: 'planned', asPlanned: table },
        ],
    },
    {
        label: 'a table without a header: planned under the header the page made',
        text: headerless,
        steps: [
            { kind: 'describe', options: {}, reply: 'described', status: 'refused' },
            {
                kind: 'plan',
                options: { separator: ',' },
                headerLine: 'class,slope,response,concentration',
                reply: 'planned',
                asPlanned: 'class,slope,response,concentration\n' + headerless,
            },
        ],
    },
    {
        label: "a table the planner refuses: the refusal is bindora-batch's",
        text: 'class,slope,response,concentration\nslow,0.5,30,100\nmild,1,50\n',
        steps: [
            { kind: 'describe', options: {}, reply: 'described', status: 'planned' },
            { kind: 'plan', options: { separator: ',' }, reply: 'refused', status: 'refused', native: true },
        ],
    },
    {
        label: 'a series factor the planner refuses',
        text: table,
        steps: [
            { kind: 'describe', options: {}, reply: 'described', status: 'planned' },
            {
                kind: 'plan',
                options: { separator: ',', series: true, factor: '1' },
                reply: 'refused',
                status: 'refused',
                message: /factor/,
            },
        ],
    },
    {
        label: 'a step the module fails in, which says nothing of the table',
        text: table,
        steps: [
            { kind: 'describe', options: { separator: 'x' }, reply: 'refused', status: 'failed', message: /separator/ },
        ],
    },
];

for (const { label, text, steps } of cases) {
    test(`the worker alone: ${label}`, async () => {
        const worker = startWorker();
        const { request, reply: kinds } = worker.messages;
        let bytes = bytesOf(text);
        for (const step of steps) {
            const { reply, progress } = await worker.ask({
                kind: request[step.kind],
                bytes,
                options: step.options,
                headerLine: step.headerLine,
            });
            bytes = undefined; // the worker holds the table after its first step
            for (const report of progress) assert.equal(report.kind, kinds.progress);
            assert.equal(reply.kind, kinds[step.reply], reply.message);
            const status = reply.kind === kinds.described ? reply.described.status : reply.status;
            if (step.status) assert.equal(status, worker.status[step.status], reply.message);
            if (step.message) assert.match(reply.message, step.message);
            if (reply.kind === kinds.described) {
                assert.deepEqual(reply.firstRows[0], text.split('\n')[0].split(','));
                assert.ok(reply.columnChoices.some((entry) => entry.words === 'concentration (\u00B5M)'));
            }
            if (step.asPlanned) {
                const native = runNativePlanner(scratchFile('planned.csv', step.asPlanned));
                assert.equal(native.status, 0, native.stderr);
                assert.ok(Buffer.from(await reply.blob.arrayBuffer()).equals(native.stdout));
                // What the page shows and copies: every record (a small table), as cells and as
                // tab-separated text.
                const records = csvRows(native.stdout.toString('utf8'));
                assert.deepEqual(reply.rows, records);
                assert.equal(reply.count, records.length);
                assert.equal(reply.tsv, records.map((cells) => cells.join('\t') + '\n').join(''));
            }
            if (step.native) {
                const native = runNativePlanner(scratchFile('refused.csv', text));
                assert.equal(native.status, 2);
                assert.equal(reply.message, refusalMessage(native.stderr));
            }
        }
    });
}

// The table crosses into the module once, when it comes: describing it again, with a header
// line of the page's making, and planning it all read that copy, and the planned table stays in
// the module for the rows shown and its copy as text rather than coming back in.
const manyRows = Array.from({ length: 5000 }, (_, i) => `slow,0.${(i % 9) + 1},30,100\n`).join('');
const copyCases = [
    { label: 'a table with its header', text: table + manyRows, headerLine: undefined },
    { label: 'a table given a header line', text: manyRows, headerLine: 'class,slope,response,concentration' },
];
for (const { label, text, headerLine } of copyCases) {
    test(`one copy of the table into the module per plan, the planned table out once: ${label}`, async () => {
        const copies = [];
        const worker = startWorker({ copies });
        const { request, reply: kinds } = worker.messages;
        const size = new TextEncoder().encode(text).length;
        const steps = [
            { kind: request.describe, bytes: bytesOf(text), options: {} },
            { kind: request.describe, options: {}, headerLine },
            { kind: request.plan, options: { separator: ',' }, headerLine },
            { kind: request.plan, options: { separator: ',', series: true }, headerLine },
        ];
        for (const step of steps) {
            const from = copies.length;
            const { reply } = await worker.ask(step);
            assert.notEqual(reply.kind, kinds.refused, reply.message);
            const ins = copies.slice(from).filter((copy) => copy.direction === 'in');
            // Only the table's bytes are as large as a table; a step's other arguments are words.
            assert.deepEqual(
                ins.filter((copy) => copy.size >= 1024),
                step.bytes ? [{ direction: 'in', size }] : [],
                `${step.kind}: the table's copies in`,
            );
            if (step.kind !== request.plan) continue;
            assert.equal(reply.rows.length, 201);
            // Every record counted, though only those shown came out as cells.
            assert.equal(reply.count, text.split('\n').length - 1 + (headerLine ? 1 : 0));
            // Out: the pieces of the planned table (once), its copy as text, the rows shown.
            const out = copies
                .slice(from)
                .filter((copy) => copy.direction === 'out')
                .reduce((sum, copy) => sum + copy.size, 0);
            const once = reply.blob.size + new TextEncoder().encode(reply.tsv).length;
            assert.ok(out >= once && out < once + reply.blob.size / 10, `${out} bytes out for ${once}`);
        }
    });
}

// The count the page shows is the planner's own (the header and each row, written once), not a
// second reading of the planned table: the two agree whatever the rows are.
const recordCases = [
    { label: 'empty rows kept', text: 'class;slope;response;concentration\n;;;\nslow;0,5;30;100\n;;;\n' },
    { label: 'a blank line and no line end last', text: table + '\nmild,1,50,100' },
    { label: 'CRLF and a quoted line end', text: table.replaceAll('\n', '\r\n') + '"slow\r\nx",1,2,3\r\n' },
    { label: 'rows not planned', text: table + 'slow,x,30,100\nfast,1,,100\n' },
    { label: 'a header alone', text: 'class,slope,response,concentration\n' },
];
for (const { label, text } of recordCases) {
    test(`the planned table's records are the planner's count: ${label}`, async () => {
        const core = await createRequire(import.meta.url)(mustExist(coreModulePath))();
        const pieces = [];
        const planned = core.planTableInPieces(
            new TextEncoder().encode(text),
            (piece) => pieces.push(piece),
            () => {},
            { keep: { bytes: 1 << 20, records: 10 } },
        );
        assert.equal(planned.status, core.planStatus.planned, planned.message);
        const output = Buffer.concat(pieces);
        assert.equal(planned.output.size, output.length, 'kept whole');
        assert.equal(planned.records, core.tableCells(output, '', 0).count);
        assert.deepEqual(core.tableCells(planned.output, '', 10), core.tableCells(output, '', 10));
        planned.output.release();
    });
}

test('a request before the module has come waits for it', async () => {
    const worker = startWorker({ started: false });
    const { request, reply: kinds } = worker.messages;
    const asked = worker.ask({ kind: request.describe, bytes: bytesOf(table), options: {} });
    worker.send({ kind: request.start, module: compiled });
    const { reply } = await asked;
    assert.equal(reply.kind, kinds.described);
    assert.equal(reply.described.status, worker.status.planned);
});
