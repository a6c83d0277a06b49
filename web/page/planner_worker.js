// SPDX-License-Identifier: MIT
// The table planner's worker. Its source is the module's loader, the status names
// (bindoraPlanStatus), the message list (planner_messages.js) and this file, joined by the page
// generator into an inert block that the page turns into the worker; it reaches nothing of the
// page. Its first message brings the compiled module; then each message asks for one step on
// the table it holds, and each answer but a progress report ends that step.
(function () {
    // A directive at the top of the file would follow the module's loader in the worker's
    // source, and so be no directive at all.
    'use strict';
    const { request: asks, reply: replies } = bindoraPlanMessages;
    // The page shows the header and this many planned rows; the saved file holds them all.
    const shownRows = 200;
    // A larger result is not held as text to copy: the saved file is the way to it then.
    const copyLimit = 32 * 1024 * 1024;
    // Requests may come before the module: they wait for it.
    let started;
    const ready = new Promise((resolve) => {
        started = resolve;
    });
    let table = null;
    let columns = null; // the planner's column choices, the same for every table

    function joined(pieces, most) {
        const total = pieces.reduce((sum, piece) => sum + piece.length, 0);
        const out = new Uint8Array(Math.min(total, most));
        let at = 0;
        for (const piece of pieces) {
            if (at >= out.length) break;
            const part = piece.subarray(0, out.length - at);
            out.set(part, at);
            at += part.length;
        }
        return out;
    }
    function describe(core, request) {
        if (request.bytes) table = new Uint8Array(request.bytes);
        const input = request.headerLine ? core.withHeaderLine(table, request.headerLine) : table;
        const described = core.describeTable(input, request.options);
        // What the page's column matching draws of it: the cells' names, the first choice, the
        // decimal commas' note.
        const matching = core.describedMatching();
        const cells = core.tableCells(table, described.separator, 2);
        columns = columns || core.columnChoices();
        return {
            kind: replies.described,
            described,
            matching,
            firstRows: cells.rows,
            // Every record, the header included: a header alone has nothing to plan.
            records: cells.count,
            columnChoices: columns,
        };
    }

    function plan(core, request) {
        const input = request.headerLine ? core.withHeaderLine(table, request.headerLine) : table;
        const separator = request.options.separator;
        const pieces = [];
        let reported = 0;
        const result = core.planTableInPieces(
            input,
            (piece) => pieces.push(piece),
            (done, total) => {
                const now = Date.now();
                if (now - reported < 100) return;
                reported = now;
                self.postMessage({ kind: replies.progress, fraction: total ? done / total : 1 });
            },
            request.options,
        );
        if (result.status !== bindoraPlanStatus.planned) {
            return { kind: replies.refused, status: result.status, message: result.message };
        }
        const size = pieces.reduce((sum, piece) => sum + piece.length, 0);
        // The rows shown, from as little of the output as holds them.
        let shown;
        for (let most = 1 << 20; ; most *= 4) {
            const prefix = joined(pieces, most);
            // One record more than shown: the last one read may be cut off where the prefix ends.
            shown = core.tableCells(prefix, separator, shownRows + 2);
            if (prefix.length === size) {
                shown.rows = shown.rows.slice(0, shownRows + 1);
                break;
            }
            if (shown.rows.length > shownRows + 1) {
                shown.rows = shown.rows.slice(0, shownRows + 1);
                shown.count = core.tableCells(input, separator, 0).count;
                break;
            }
        }
        let tsv = null;
        if (size <= copyLimit) {
            const whole = joined(pieces, size);
            tsv = core.plannedTabSeparated(whole, separator);
        }
        return {
            kind: replies.planned,
            blob: new Blob(pieces, { type: 'text/csv' }),
            rows: shown.rows,
            count: shown.count,
            tsv,
            // Which of the cells are the planner's results, suggestions and checks.
            resultColumns: core.resultColumns(request.options.series),
            // How many rows were planned, not planned and empty, in the planner's words.
            summary: result.summary,
        };
    }

    const steps = { [asks.describe]: describe, [asks.plan]: plan };

    self.onmessage = (event) => {
        const request = event.data;
        if (request.kind === asks.start) {
            const compiled = request.module;
            started(
                createBindoraCore({
                    instantiateWasm(imports, receiveInstance) {
                        WebAssembly.instantiate(compiled, imports).then((instance) => receiveInstance(instance));
                        return {};
                    },
                }),
            );
            return;
        }
        // Each answer carries its request's number: the page may have asked again meanwhile.
        ready
            .then((core) => {
                if (!Object.hasOwn(steps, request.kind)) throw new Error('no step ' + request.kind);
                const answer = steps[request.kind](core, request);
                self.postMessage({ ...answer, id: request.id });
            })
            .catch((error) => {
                self.postMessage({
                    kind: replies.refused,
                    status: bindoraPlanStatus.failed,
                    message: String((error && error.message) || error),
                    id: request.id,
                });
            });
    };
})();
