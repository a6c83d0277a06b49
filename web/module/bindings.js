// SPDX-License-Identifier: MIT
// The module's calls as the page and node use them, over the plain exports of bindings.cpp:
//   Command1_Click()      -> the arithmetic fault's message, or ''
//   Label11_Click()       -> "Clear all": the advice line and the boxes emptied, the results'
//       background white; nothing returned
//   plan(settings)        -> what the page says of that click, or null before the first click:
//       {end, hasPlan, note, results: [{box, name, caption, unit, value, judgement ("inBand" |
//       "tooHigh" | "tooLow" | "onEdge" | "noCaptureData"), flagged, check, basis, description,
//       line}] (empty unless completed), advice, factor: {value (null when refused), refusal},
//       factorNote, series (texts), seriesUnit (the series' unit), seriesEmpty, announcement, lines: [{name, value, check,
//       basis, flagged}], pipetting (null unless asked for and completed): {refusal, field
//       (the settings' path of the field refused, '' for none), fault (the refusal's words
//       about that field), tubes:
//       [{name, concentration, take, from, buffer, final}] (volumes as µL texts; the blank's
//       take and from empty), totals: {stock, buffer, line}, warnings, lines}, recordLines
//       (like lines), unread (a line for each box the window read only the start of), kept
//       (the line above a plan kept from an earlier click, '' for the click's own), when (the
//       settings' time in ISO 8601, '' without one)}
//       settings: {factor (as typed; planSettingDefaults.factor when absent), pipetting?: {stock, stockUnit ('pM' |
//       'nM' | 'µM' | 'uM' | 'mM'), volume (µL), replicates ('1' when empty), deadVolume (µL,
//       '0' when empty), blank (on unless false), repeat (1 to 6, or absent / 'none'),
//       repeatInjections (the repeated one's further injections, '1' when empty), capacity
//       (µL a tube holds, '1500' when empty)},
//       record?: {analyte, ligand, run, operator, note}, time?: {epochMilliseconds,
//       offsetMinutes}}; every value is taken as text
//   keepCalculation(settings) -> whether the last click was kept in the day's list now, with
//       those settings (each click once); plan() keeps nothing
//   planText(settings)    -> the plan as "Copy plan" copies it, dated with the settings' time
//   planTable(text)       -> {status, output (text), message}
//   planTableBytes(bytes) -> {status, output (Uint8Array), message}
//   holdTable(bytes)      -> a held table: the bytes copied into the module's memory once, read
//       there by every call below that takes `bytes` and is given the held table instead, until
//       its release(); null when the module's memory cannot hold it (each call given null then
//       answers as for a table too large for that memory)
//   holdWithHeaderLine(bytes, headerLine) -> withHeaderLine's table, held where the module made
//       it (an Error for a refusal or no memory)
//   planTableInPieces(bytes, receive(Uint8Array), progress(done, total), options?)
//                         -> {status, message, summary, records, output}: summary (planned
//       only) is {planned, unplanned, empty, note}: the rows planned, not planned (each with its
//       reason cell) and empty, and the planner's words for them with the first reasons;
//       records: the planned table's records, header included; output: with options.keep, the
//       planned table held in the module (whole up to keep.bytes, else at least its first
//       keep.records records), for the caller to read and release, else null
//       options: {separator?: ',' | ';' | '\t', columns?: number[], decimalComma?: boolean,
//                 commaEndsNumber?: boolean, series?: boolean, factor?: string,
//                 keep?: {bytes, records}}
//       decimalComma reads "0,5" as 0.5; commaEndsNumber: the user chose the window's reading,
//       where the comma ends the number; with neither such a cell leaves its row unplanned
//       series adds the columns conc_1 to conc_6 with the factor as typed (2 when absent), read
//       as bindora-batch reads --factor: a factor it refuses is a status 2 with its message
//   describeTable(bytes, options?) -> {status, message, separator, header, matched,
//       columnNames, required, missing, withoutHeader, problems: [{cells, message}],
//       decimalCommas: [{column, cell, line}]}
//       options: {separator?, columns?, withoutHeader?, pasted?}; status 0 when the header makes
//       a plannable table; withoutHeader absent: found from the first record; pasted: rows
//       pasted from a spreadsheet, tab-separated when they hold a tab (without a separator)
//   describedMatching()   -> {cells, choice, notUsed: {column, heading}, decimalCommaNote,
//       unclaimed, unclaimedNote, encodingNote}: what the page's column matching draws of the
//       table described last: each header cell's name ("Column 1" ... without a header), the
//       column choice first offered (nothing read in a table whose first record looks like a
//       row), the choice that reads a cell as no column and its words, where numbers look
//       written with a decimal comma ('' where none do), the header cells that look like an
//       input no column claims (their places) and what to choose for them ('' for none), and
//       that the table is read as Windows-1252, or from which line the bytes are not UTF-8
//       ('' for a table all UTF-8); header cells and tableCells are decoded for a Windows-1252
//       table
//   tableCells(bytes, separator, maxRows) -> {rows: string[][], count, message}
//   planColumns()         -> [{name, words, unit, heading ("slope (RU/s)"), choice (the heading
//       as a column choice: "class (optional, mild when absent)"), meaning, required}]
//   columnChoices()       -> [{choice, column, unit, words}]: the entries a column choice holds,
//       each a column and its unit ("concentration (µM)"), each column's together in column
//       order; `choice` is the number a column choice gives for it
//   resultColumns(series) -> {results, series, seriesOf, suggestions: [{box, cell, check}],
//       checks: [{code, judgement, flagged}]}: the columns a planned row ends in, then the
//       series' (none unless `series`) and the result they dilute, the suggestions' and their
//       checks' places among the results, and what each check code judged
//   chosenHeaderLine(columns, separator) -> a header line of the planner's column names for a
//       table without one, from a column choice: "column 1", "column 2", ... for cells not read
//   withHeaderLine(bytes, headerLine) -> the table (Uint8Array) with that header line first
//   tabSeparated(bytes, separator) -> the table as tab-separated text
//   plannedTabSeparated(bytes, separator) -> a planned table as tab-separated text (one planned
//       with tabs as it stands)
//   planStatus            -> {planned, refused, failed}: the names of the statuses above, written
//       by the module from its own table of them (plan_status.h) as it starts
//   planSettingNames      -> the paths of the plan's settings in the order the module takes their
//       texts (plan_settings.h), written by the module as it starts
//   planSettingDefaults   -> {path: text}: the texts of the settings a settings object may
//       leave out (the factor), written by the module as it starts (plan_settings.h)
//   noMemoryMessage       -> what a call says when the module's memory cannot hold its table,
//       written by the module as it starts
//   separators            -> the separators a table is read with (',', ';', '\t'), written by
//       the module as it starts
// status planned (0): the planned table, message ''; refused (2): the refusal message, output
// empty; failed (3): a failure that is not the table's (memory, an internal error), with its
// message.
// A separator absent or '' is found from the header (another one throws a RangeError); columns
// absent means the header's words choose the columns, otherwise one column index (or -1) per
// header cell, an index into columnChoices() (a column and its unit; the first entries are the
// columns of planColumns() in their own units, in that order).
Module['Command1_Click'] = function () {
    return UTF8ToString(_bindora_command1_click());
};

Module['Label11_Click'] = function () {
    _bindora_label11_click();
};

// The statuses by name; read at each call, since the module names them as it starts, after
// these faces have been defined.
const bindoraStatus = () => Module['planStatus'];

// Every copy of bytes into the module's memory and out of it goes through these two.
function bindoraCopyIn(bytes, at) {
    HEAPU8.set(bytes, at);
}

function bindoraCopyOut(at, size) {
    return HEAPU8.slice(at, at + size);
}

// A table held in the module's memory (holdTable, or made there): every call that takes a
// table's bytes takes it instead and reads it where it is. Its memory is given back by release().
// (A closure, not a class with private fields, which the loader's minifier cannot read.)
const bindoraHeldTables = new WeakSet();
function bindoraHeld(number) {
    const held = {
        size: _bindora_table_size(number),
        // Its address now: the module's memory may have moved since the last call.
        address() {
            if (!number) throw new Error('the table was released');
            return _bindora_table_data(number);
        },
        release() {
            _bindora_table_release(number);
            number = 0;
        },
    };
    bindoraHeldTables.add(held);
    return held;
}

// Runs `call(address, length)` on a table: a held one where it is, bytes copied in for the
// call. Returns the call's status, or null when the module's memory cannot hold the bytes; a
// table that holdTable found no memory for (null) is such a table.
function bindoraWithTable(input, call) {
    if (bindoraHeldTables.has(input)) return call(input.address(), input.size);
    if (input === null) return null;
    const at = _malloc(input.length + 1);
    if (!at) return null;
    try {
        bindoraCopyIn(input, at);
        return call(at, input.length);
    } finally {
        _free(at);
    }
}

// The planner on a table (bytes or held); the result is copied out of the module's memory,
// which it outlives. `plan` gets the input's address and length.
function bindoraPlan(input, plan) {
    const status = bindoraWithTable(input, plan || _bindora_plan_table);
    if (status === null) {
        return { status: bindoraStatus().failed, result: new TextEncoder().encode(Module['noMemoryMessage']) };
    }
    return bindoraResult(status);
}

// A call's status with its result, copied out of the module's memory, which it outlives.
function bindoraResult(status) {
    const result = bindoraCopyOut(_bindora_plan_result(), _bindora_plan_result_size());
    _bindora_plan_release();
    return { status: status, result: result };
}

// The separator as the exports take it: its byte, or 0 to find it from the header; one the
// planner does not read a table with is the caller's mistake.
function bindoraSeparator(separator) {
    if (separator === undefined || separator === null || separator === '') return 0;
    if (Module['separators'].includes(separator)) return separator.charCodeAt(0);
    throw new RangeError('the separator must be a comma, a semicolon or a tab');
}

// Runs `call(columnsAddress, columnCount)` with the column choice in the module's memory (count
// -1 and no memory when there is none); the status failed when that memory cannot be had.
function bindoraWithColumns(columns, call) {
    if (columns === undefined || columns === null) return call(0, -1);
    const list = Array.from(columns, (c) => (Number.isInteger(c) && c >= -1 && c < 1000 ? c : -2));
    const at = _malloc(list.length * 4 + 4);
    if (!at) return bindoraStatus().failed;
    try {
        const view = new DataView(HEAPU8.buffer, at, list.length * 4);
        list.forEach((c, i) => view.setInt32(i * 4, c, true));
        return call(at, list.length);
    } finally {
        _free(at);
    }
}

// A structured result: JSON text from the module, never run or read as markup.
function bindoraJson(planned) {
    const text = new TextDecoder().decode(planned.result);
    if (planned.status !== bindoraStatus().planned) return { failed: true, message: text };
    return { failed: false, value: JSON.parse(text) };
}

// A file's bytes go through unchanged, whatever their encoding.
Module['planTableBytes'] = function (bytes) {
    const planned = bindoraPlan(bytes);
    if (planned.status === bindoraStatus().planned)
        return { status: planned.status, output: planned.result, message: '' };
    return { status: planned.status, output: new Uint8Array(0), message: new TextDecoder().decode(planned.result) };
};

// A byte-order mark the planner kept stays in the text.
Module['planTable'] = function (text) {
    const planned = bindoraPlan(new TextEncoder().encode(text));
    const decoded = new TextDecoder('utf-8', { ignoreBOM: true }).decode(planned.result);
    if (planned.status === bindoraStatus().planned) return { status: planned.status, output: decoded, message: '' };
    return { status: planned.status, output: '', message: decoded };
};

// Runs `call(address, length)` with a text in the module's memory (address 0 when there is no
// text); the status failed when that memory cannot be had.
function bindoraWithText(text, call) {
    if (text === undefined || text === null) return call(0, 0);
    const bytes = new TextEncoder().encode(String(text));
    const at = _malloc(bytes.length + 1);
    if (!at) return bindoraStatus().failed;
    try {
        bindoraCopyIn(bytes, at);
        return call(at, bytes.length);
    } finally {
        _free(at);
    }
}

// A piece of the planned table, as the module hands it out (bindings.cpp).
Module['bindoraPiece'] = function (at, size) {
    Module['bindoraPieces'].receive(bindoraCopyOut(at, size));
};

Module['planTableInPieces'] = function (bytes, receive, progress, options) {
    const chosen = options || {};
    const separator = bindoraSeparator(chosen.separator);
    const series = chosen.series ? 1 : 0;
    const keep = chosen.keep || {};
    Module['bindoraPieces'] = { receive: receive, progress: progress };
    try {
        const planned = bindoraPlan(bytes, (input, size) =>
            bindoraWithColumns(chosen.columns, (columns, count) =>
                bindoraWithText(series ? chosen.factor : null, (factor, factorSize) =>
                    _bindora_plan_table_in_pieces(
                        input,
                        size,
                        separator,
                        columns,
                        count,
                        chosen.decimalComma ? 1 : chosen.commaEndsNumber ? 2 : 0,
                        series,
                        factor,
                        factorSize,
                        keep.bytes > 0 ? keep.bytes : 0,
                        keep.records > 0 ? Math.min(keep.records, 1e6) : 0,
                    ),
                ),
            ),
        );
        const text = new TextDecoder().decode(planned.result);
        if (planned.status !== bindoraStatus().planned) {
            return { status: planned.status, message: text, summary: null, records: 0, output: null };
        }
        const { records, output, ...summary } = JSON.parse(text);
        return {
            status: planned.status,
            message: '',
            summary,
            records,
            output: output ? bindoraHeld(output) : null,
        };
    } finally {
        delete Module['bindoraPieces'];
    }
};

Module['describeTable'] = function (bytes, options) {
    const chosen = options || {};
    const separator = bindoraSeparator(chosen.separator);
    const described = bindoraJson(
        bindoraPlan(bytes, (input, size) =>
            bindoraWithColumns(chosen.columns, (columns, count) =>
                _bindora_describe_table(
                    input,
                    size,
                    separator,
                    columns,
                    count,
                    chosen.withoutHeader === undefined ? -1 : chosen.withoutHeader ? 1 : 0,
                    chosen.pasted ? 1 : 0,
                ),
            ),
        ),
    );
    if (described.failed) {
        return {
            status: bindoraStatus().failed,
            message: described.message,
            separator: '',
            header: [],
            matched: [],
            columnNames: [],
            required: [],
            missing: [],
            withoutHeader: false,
            problems: [],
            decimalCommas: [],
        };
    }
    return described.value;
};

// Read right after describeTable, before the next one.
Module['describedMatching'] = function () {
    return bindoraPlannerTable(_bindora_described_matching());
};

Module['tableCells'] = function (bytes, separator, maxRows) {
    const code = bindoraSeparator(separator);
    const most = Number.isFinite(maxRows) && maxRows > 0 ? Math.floor(maxRows) : 0;
    const cells = bindoraJson(bindoraPlan(bytes, (input, size) => _bindora_table_cells(input, size, code, most)));
    if (cells.failed) return { rows: [], count: 0, message: cells.message };
    return cells.value;
};

// A failure here is not the table's (memory, an internal error): it is thrown.
function bindoraTableBytes(planned) {
    if (planned.status !== bindoraStatus().planned) throw new Error(new TextDecoder().decode(planned.result));
    return planned.result;
}

// The table with a header line of the page's making before it, in the table's own line end.
Module['withHeaderLine'] = function (bytes, headerLine) {
    return bindoraTableBytes(
        bindoraPlan(bytes, (input, size) =>
            bindoraWithText(headerLine, (line, length) => _bindora_with_header_line(input, size, line, length)),
        ),
    );
};

// The same held in the module's memory, made there from a table (bytes or held): no copy
// crosses. An Error when the module refuses it or has no memory for it.
Module['holdWithHeaderLine'] = function (input, headerLine) {
    const status = bindoraWithTable(input, (at, size) =>
        bindoraWithText(headerLine, (line, length) => _bindora_with_header_line(at, size, line, length)),
    );
    if (status === null) throw new Error(Module['noMemoryMessage']);
    if (status !== bindoraStatus().planned) bindoraTableBytes(bindoraResult(status));
    const number = _bindora_table_hold_result();
    if (!number) {
        _bindora_plan_release();
        throw new Error(Module['noMemoryMessage']);
    }
    return bindoraHeld(number);
};

// A table's bytes held in the module's memory: copied in once here, then read where they are
// by every call given the held table; null when the module's memory cannot hold them.
Module['holdTable'] = function (bytes) {
    const number = _bindora_table_hold(bytes.length);
    if (!number) return null;
    bindoraCopyIn(bytes, _bindora_table_data(number));
    return bindoraHeld(number);
};

// The planner's own header line for a table without one; a choice entry that is no column
// index reads as none.
Module['chosenHeaderLine'] = function (columns, separator) {
    const code = bindoraSeparator(separator);
    const status = bindoraWithColumns(columns || [], (at, count) => _bindora_chosen_header_line(at, count, code));
    return new TextDecoder().decode(bindoraTableBytes(bindoraResult(status)));
};

// The table as tab-separated text, each cell quoted as the planner quotes its own.
Module['tabSeparated'] = function (bytes, separator) {
    const code = bindoraSeparator(separator);
    return new TextDecoder().decode(
        bindoraTableBytes(bindoraPlan(bytes, (input, size) => _bindora_tab_separated(input, size, code))),
    );
};

// A planned table copied for a spreadsheet: one planned with tabs is that already.
Module['plannedTabSeparated'] = function (bytes, separator) {
    const code = bindoraSeparator(separator);
    return new TextDecoder().decode(
        bindoraTableBytes(bindoraPlan(bytes, (input, size) => _bindora_planned_tab_separated(input, size, code))),
    );
};

// A table of the planner's own, asked without input: its JSON, or an Error with the message.
function bindoraPlannerTable(status) {
    const text = new TextDecoder().decode(bindoraCopyOut(_bindora_plan_result(), _bindora_plan_result_size()));
    _bindora_plan_release();
    if (status !== bindoraStatus().planned) throw new Error(text);
    return JSON.parse(text);
}

Module['planColumns'] = function () {
    return bindoraPlannerTable(_bindora_plan_columns());
};

Module['columnChoices'] = function () {
    return bindoraPlannerTable(_bindora_column_choices());
};

Module['resultColumns'] = function (series) {
    return bindoraPlannerTable(_bindora_result_columns(series ? 1 : 0));
};

// A setting's text: its path's value in the settings object, read in the module's order. A
// part that is there (pipetting) reads as '1', true as '1', false as '0', anything absent as the
// module's text for it when it has one (planSettingDefaults), else ''.
function bindoraSettingText(settings, path) {
    const value = path
        .split('.')
        .reduce((part, key) => (part === undefined || part === null ? part : part[key]), settings);
    if (value === undefined || value === null) {
        const defaults = Module['planSettingDefaults'];
        return Object.hasOwn(defaults, path) ? defaults[path] : '';
    }
    if (value === true) return '1';
    if (value === false) return '0';
    if (typeof value === 'object') return '1';
    return String(value);
}

// `call(texts, sizes, count)` with the settings' texts end to end in the module's memory and
// their byte lengths beside them, freed after it.
function bindoraWithSettings(settings, call) {
    const names = Module['planSettingNames'];
    const encoded = names.map((name) => new TextEncoder().encode(bindoraSettingText(settings || {}, name)));
    const length = encoded.reduce((sum, bytes) => sum + bytes.length, 0);
    const texts = _malloc(length + 1);
    const sizes = _malloc(names.length * 4);
    try {
        if (!texts || !sizes) throw new Error(Module['noMemoryMessage']);
        let at = texts;
        encoded.forEach((bytes, i) => {
            bindoraCopyIn(bytes, at);
            at += bytes.length;
            new DataView(HEAPU8.buffer).setUint32(sizes + i * 4, bytes.length, true);
        });
        return call(texts, sizes, names.length);
    } finally {
        _free(texts);
        _free(sizes);
    }
}

// After Command1_Click: everything the page says of it (bindings.cpp, planJson).
Module['plan'] = function (settings) {
    return JSON.parse(UTF8ToString(bindoraWithSettings(settings, _bindora_plan)));
};

// After Command1_Click: the click kept in the day's list with these settings, once per click;
// whether it was kept now. Nothing else keeps it: asking for the plan only reports it.
Module['keepCalculation'] = function (settings) {
    return bindoraWithSettings(settings, _bindora_keep_calculation) !== 0;
};

Module['planText'] = function (settings) {
    return UTF8ToString(bindoraWithSettings(settings, _bindora_plan_text));
};

// The day's kept calculations, oldest first (bindings.cpp, dayJson): each with `when` (ISO 8601,
// empty without a clock), `record` (analyte, ligand, run, operator, note as typed), `inputs`
// ([{box, caption, text}] as typed), `class`, `results` ([{box, name, unit, value, judgement,
// check}]), `advice` and `summary`, the list's one line of it.
Module['day'] = function () {
    return JSON.parse(UTF8ToString(_bindora_day()));
};

// What "Bring back" puts into the window: {inputs: [{box, caption, text}], class, option (the
// option button's element)}, or null for an index outside the list.
Module['dayRow'] = function (index) {
    return JSON.parse(UTF8ToString(_bindora_day_row(index)));
};

Module['clearDay'] = function () {
    _bindora_clear_day();
};

// The day as a table in the planner's own format: bytes, as a planned table comes.
Module['dayExport'] = function () {
    const status = _bindora_day_export();
    const bytes = bindoraCopyOut(_bindora_plan_result(), _bindora_plan_result_size());
    _bindora_plan_release();
    if (status !== bindoraStatus().planned) throw new Error(new TextDecoder().decode(bytes));
    return bytes;
};
