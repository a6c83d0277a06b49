// SPDX-License-Identifier: MIT
// "Plan a table": the planned rows in the page, the two suggestions in the colours the window's
// output boxes take for the same row, and the whole result copied as tab-separated text for a
// spreadsheet. The cells are the planner's own reading of its output (tableCells in the
// worker), and which of them are results, suggestions and checks is the planner's own table of
// its columns (resultColumns in the worker); the cells are only ever text.
'use strict';
const bindoraPlanResults = (function () {
    const byId = (id) => document.getElementById(id);
    const results = byId('planResults');
    const table = byId('planResultTable');
    const caption = byId('planResultsCaption');
    const note = byId('planResultsNote');
    const copied = byId('planResultsCopied');
    // The style each suggestion's cell starts in, before a check judges it: the colours of the
    // window's output box it comes from.
    const startClass = { Text956: 'planStartMaxConc', Text965: 'planStartCapture' };
    // How a suggestion's check colours it, as the window colours its output box: flagged or
    // passed as the check's code judged it; a check that judged nothing leaves the start.
    function lookOf(check, box, checks) {
        const judged = checks.find((known) => known.code === check);
        return judged ? (judged.flagged ? 'planFlagged' : 'planPassed') : startClass[box];
    }

    let resultTsv = null; // the whole result as tab-separated text, or null when too large

    function row(cells, tag) {
        const line = document.createElement('tr');
        for (const text of cells) {
            const cell = document.createElement(tag);
            cell.textContent = text;
            if (tag === 'th') cell.scope = 'col';
            line.append(cell);
        }
        return line;
    }

    // A planned row: its suggestions coloured by their checks; `first` is the first result cell.
    function plannedRow(cells, first, columns) {
        const line = row(cells, 'td');
        for (const { box, cell, check } of columns.suggestions) {
            const suggestion = line.cells[first + cell];
            if (suggestion) suggestion.className = lookOf(cells[first + check], box, columns.checks);
        }
        return line;
    }

    // `rows`: the planned table's first records, header first; `count`: all its records;
    // `columns`: the columns the planner ended each row with (resultColumns); `summary`: how many
    // rows were planned, not planned and empty, with the planner's own note on them.
    function show(name, rows, count, tsv, columns, summary) {
        const [header = [], ...planned] = rows;
        const series = columns.series.length > 0;
        const first = header.length - columns.results.length - columns.series.length;
        table.tHead.replaceChildren(row(header, 'th'));
        const bodyRows = document.createDocumentFragment();
        for (const cells of planned) bodyRows.append(plannedRow(cells, first, columns));
        table.tBodies[0].replaceChildren(bodyRows);
        const all = Math.max(0, count - 1);
        caption.textContent = 'Planned rows of ' + name;
        // The planner counts the rows: planned, not planned with the first reasons, empty apart.
        note.textContent =
            summary.note +
            (planned.length < all
                ? ' The first ' + planned.length + ' of ' + all + ' rows are shown; the saved file holds them all.'
                : ' Red: the check flags the suggestion (low or high), as the window shows it.' +
                  (series
                      ? ` ${columns.series[0]} to ${columns.series.at(-1)}: the serial dilution of ${columns.seriesOf}.`
                      : ''));
        resultTsv = tsv;
        copied.textContent = '';
        results.hidden = false;
    }

    function hide() {
        results.hidden = true;
        table.tHead.replaceChildren();
        table.tBodies[0].replaceChildren();
        resultTsv = null;
        copied.textContent = '';
    }

    byId('planResultsCopy').addEventListener('click', () => {
        if (resultTsv === null) {
            copied.textContent = 'The result is too large to copy; open the saved file instead.';
            return;
        }
        const text = resultTsv;
        const rows = text.split('\n').length - 1;
        bindoraPage.copyText(text).then((done) => {
            copied.textContent = done
                ? 'Copied ' +
                  rows +
                  (rows === 1 ? ' line' : ' lines') +
                  ' (header included) as tab-separated text: paste it into a spreadsheet.'
                : 'This browser did not let the page copy; use the saved file.';
        });
    });

    return Object.freeze({ show, hide });
})();
