// SPDX-License-Identifier: MIT
// "Plan a table": the planned rows in the page, the two suggestions in the colours the window's
// output boxes take for the same row, and the whole result copied as tab-separated text for a
// spreadsheet. The cells are the planner's own reading of its output (tableCells in the
// worker); they are only ever text.
'use strict';
const bindoraPlanResults = (function () {
    const byId = (id) => document.getElementById(id);
    const results = byId('planResults');
    const table = byId('planResultTable');
    const caption = byId('planResultsCaption');
    const note = byId('planResultsNote');
    const copied = byId('planResultsCopied');
    // The planner appends these cells to every row, in this order, and the series after them
    // when asked for it.
    const resultCells = 6;
    const seriesCells = 6;
    const checkOf = 2; // a suggestion's check is two cells after it
    // How a suggestion's check colours it: as the window colours its output box.
    const colourClass = (check, startClass) =>
        check === 'low' || check === 'high' ? 'planFlagged' : check === 'ok' ? 'planPassed' : startClass;

    let resultTsv = null; // the whole result as tab-separated text, or null when too large

    function row(cells, tag, inputCells) {
        const line = document.createElement('tr');
        cells.forEach((text, i) => {
            const cell = document.createElement(tag);
            cell.textContent = text;
            if (tag === 'th') {
                cell.scope = 'col';
            } else if (i === inputCells || i === inputCells + 1) {
                cell.className = colourClass(
                    cells[i + checkOf],
                    i === inputCells ? 'planStartMaxConc' : 'planStartCapture',
                );
            }
            line.append(cell);
        });
        return line;
    }

    // `rows`: the planned table's first records, header first; `count`: all its records;
    // `series`: whether the rows end in the series cells.
    function show(name, rows, count, tsv, series) {
        const [header = [], ...planned] = rows;
        const inputCells = header.length - resultCells - (series ? seriesCells : 0);
        table.tHead.replaceChildren(row(header, 'th', inputCells));
        const bodyRows = document.createDocumentFragment();
        for (const cells of planned) bodyRows.append(row(cells, 'td', inputCells));
        table.tBodies[0].replaceChildren(bodyRows);
        const all = Math.max(0, count - 1);
        caption.textContent = 'Planned rows of ' + name;
        note.textContent =
            planned.length < all
                ? 'The first ' + planned.length + ' of ' + all + ' planned rows; the saved file holds them all.'
                : all +
                  (all === 1 ? ' planned row.' : ' planned rows.') +
                  ' Red: the check flags the suggestion (low or high), as the window shows it.' +
                  (series ? ' conc_1 to conc_6: the serial dilution of max_conc.' : '');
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
