// SPDX-License-Identifier: MIT
// The table planner's worker as the built page carries it, run in node without a browser: the
// page's answers for a table (its matching, planned bytes, rows shown, text to copy, the
// planner's note) come from this worker, the same script on the same WebAssembly in every engine.
// A table is read and planned here as the page asks for it, its columns chosen by the words the
// page lists them under.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import vm from 'node:vm';

import { coreModulePath, mustExist, pagePath } from './build_paths.mjs';

// The text of one of the page's inert script blocks.
function block(html, id) {
    const found = new RegExp(`<script type="text/plain" id="${id}">([\\s\\S]*?)</script>`).exec(html);
    assert.ok(found, `the page has no block ${id}`);
    return found[1];
}

let page = null;
let compiled = null;
let pageCore = null;
async function pageParts() {
    if (!compiled) {
        page = readFileSync(mustExist(pagePath), 'utf8');
        compiled = await WebAssembly.compile(Buffer.from(block(page, 'bindoraWasm'), 'base64'));
    }
    return { source: block(page, 'bindoraCore') + '\n;' + block(page, 'bindoraPlanWorker'), compiled };
}

// A worker of its own, in a global that gives only what a browser's worker has. Returns
// ask(request): its answer (progress reports left out), and the names of its statuses and
// messages.
async function startWorker() {
    const { source, compiled: module } = await pageParts();
    let answered = () => {};
    const global = vm.createContext({
        location: { href: 'blob:null/planner-worker' },
        importScripts() {
            throw new Error('the planner loads no script');
        },
        postMessage(reply) {
            answered(structuredClone(reply));
        },
        TextEncoder,
        TextDecoder,
        Blob,
        setTimeout,
        clearTimeout,
        console,
    });
    vm.runInContext('globalThis.self = globalThis;', global);
    vm.runInContext(source, global, { filename: 'planner-worker.js' });
    const names = vm.runInContext('({ status: bindoraPlanStatus, messages: bindoraPlanMessages })', global);
    const send = (message) => global.onmessage({ data: structuredClone(message) });
    send({ kind: names.messages.request.start, module });
    let number = 0;
    function ask(request) {
        const id = ++number;
        const answer = new Promise((resolve) => {
            answered = (reply) => {
                if (reply.kind !== names.messages.reply.progress) resolve(reply);
            };
        });
        send({ ...request, id });
        return answer;
    }
    return { ...names, ask };
}

const bytesOf = (data) => (typeof data === 'string' ? new TextEncoder().encode(data) : new Uint8Array(data)).buffer;

// A table as the page reads it (a file's bytes, or pasted rows with `pasted`): what the worker
// described, and then, step by step, the page's choices on it.
//   described: the first description ({described, matching, firstRows, records, columnChoices})
//   choose(cell, words): a cell read as the entry listed with these words ("concentration (µM)",
//       or a column's name alone, "slope", for its first entry; "kept, not read" for none);
//       answers the description with that choice
//   plan(options): the plan of the choice as it stands ({kind, blob, rows, count, tsv, summary}
//       or a refusal), with the page's options besides the columns (decimalComma, ...)
//   bytes(reply): a planned reply's file as bytes
export async function readTable(data, { pasted = false } = {}) {
    const worker = await startWorker();
    const { request: asks, reply: replies } = worker.messages;
    const first = await worker.ask({ kind: asks.describe, bytes: bytesOf(data), options: pasted ? { pasted } : {} });
    assert.equal(first.kind, replies.described, first.message);
    const shape = first.described;
    const notRead = first.matching.notUsed.column;
    // A cell asked about reads nothing until it is chosen, as the page's list shows it.
    const choice = shape.header.map((_, i) =>
        first.matching.unclaimed.includes(i) ? notRead : (first.matching.choice[i] ?? notRead),
    );
    const withoutHeader = shape.withoutHeader;
    const entry = (words) => {
        if (words === first.matching.notUsed.heading) return notRead;
        const found = first.columnChoices.find(
            (choice) => choice.words === words || choice.words.replace(/ \(.*\)$/, '') === words,
        );
        assert.ok(found, `no entry ${words}`);
        return found.choice;
    };
    const chooseAll = async () => {
        const headerLine = withoutHeader ? await headerLineOf() : undefined;
        return worker.ask({
            kind: asks.describe,
            options: { separator: shape.separator, columns: choice, withoutHeader },
            headerLine,
        });
    };
    // The header line the page's own core writes for a table without one.
    async function headerLineOf() {
        pageCore ??= await createRequire(import.meta.url)(mustExist(coreModulePath))();
        return pageCore.chosenHeaderLine(choice, shape.separator);
    }
    return {
        described: first,
        status: worker.status,
        async choose(cell, words) {
            choice[cell] = entry(words);
            return chooseAll();
        },
        async plan(options = {}) {
            return worker.ask({
                kind: asks.plan,
                options: { separator: shape.separator, columns: choice, ...options },
                headerLine: withoutHeader ? await headerLineOf() : undefined,
            });
        },
        async bytes(reply) {
            assert.equal(reply.kind, replies.planned, reply.message);
            return Buffer.from(await reply.blob.arrayBuffer());
        },
    };
}
