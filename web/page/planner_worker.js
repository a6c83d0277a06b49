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
    // The table held in the module's memory: its bytes are copied in once, when it comes, and
    // every step reads that copy until the next table replaces it.
    let table = null;
    let columns = null; // the planner's column choices, the same for every table

    // `use(input)` on the table, with the page's header line first when it gave one (made in the
    // module from the held table, and let go after the step).
    function withInput(core, request, use) {
        const input = request.headerLine ? core.holdWithHeaderLine(table, request.headerLine) : table;
        try {
            return use(input);
        } finally {
            if (input !== table) input.release();
        }
    }

    function describe(core, request) {
        if (request.bytes) {
            if (table) table.release();
            // Null when the module's memory cannot hold it: each step then says so.
            table = core.holdTable(new Uint8Array(request.bytes));
        }
        return withInput(core, request, (input) => {
            const described = core.describeTable(input, request.options);
            // What the page's column matching draws of it: the cells' names, the first choice,
            // the decimal commas' note.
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
        });
    }

    function plan(core, request) {
        return withInput(core, request, (input) => planned(core, request, input));
    }

    function planned(core, request, input) {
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
            // The module keeps the planned table for the rows shown (one record more than shown:
            // the last one it keeps may be cut off) and for the copy: the pieces here are its
            // only copy out.
            { ...request.options, keep: { bytes: copyLimit, records: shownRows + 2 } },
        );
        if (result.status !== bindoraPlanStatus.planned) {
            return { kind: replies.refused, status: result.status, message: result.message };
        }
        const size = pieces.reduce((sum, piece) => sum + piece.length, 0);
        const output = result.output;
        try {
            return {
                kind: replies.planned,
                blob: new Blob(pieces, { type: 'text/csv' }),
                rows: core.tableCells(output, separator, shownRows + 2).rows.slice(0, shownRows + 1),
                // Every record of the planned table, as the planner counted them.
                count: result.records,
                tsv: size <= copyLimit ? core.plannedTabSeparated(output, separator) : null,
                // Which of the cells are the planner's results, suggestions and checks.
                resultColumns: core.resultColumns(request.options.series),
                // How many rows were planned, not planned and empty, in the planner's words.
                summary: result.summary,
            };
        } finally {
            output.release();
        }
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
