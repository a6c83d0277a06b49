// SPDX-License-Identifier: MIT
// "Plan a table": which of the table's columns the planner reads as which, shown before planning
// and changeable there, and the offer to read decimal commas. What the planner made of the
// header (describeTable in the worker) is drawn here; cells are text, never markup.
'use strict';
const bindoraPlanMatching = (function () {
    const byId = (id) => document.getElementById(id);
    const body = byId('planMatchTable').tBodies[0];
    const problems = byId('planMatchProblems');
    const commaOffer = byId('planCommaOffer');
    const commaNote = byId('planCommaNote');
    const decimalComma = byId('planDecimalComma');
    const planStart = byId('planStart');
    const notUsed = -1;

    let selects = [];
    let columns = []; // the planner's columns: {name, unit, heading, words, required}
    let headerless = false;

    function cellElement(tag, text) {
        const element = document.createElement(tag);
        element.textContent = text;
        return element;
    }

    // One row per header cell: the cell, the first row's cell under it and a choice of column.
    // `header` is the table's first record; without a header its cells are the first row's.
    function show({ header, firstRow, matched, planColumns, withoutHeader, onChange }) {
        columns = planColumns;
        headerless = withoutHeader;
        body.replaceChildren();
        selects = header.map((cell, i) => {
            const name = headerless ? 'Column ' + (i + 1) : cell;
            const row = document.createElement('tr');
            const heading = cellElement('th', name);
            heading.scope = 'row';
            heading.id = 'planMatchCell' + i;
            row.append(heading, cellElement('td', headerless ? cell : (firstRow[i] ?? '')));
            const select = document.createElement('select');
            select.id = 'planColumnFor' + i;
            // Heard as "Read Slope (RU/s) as: slope (RU/s)"; what blocks planning is read after it.
            select.setAttribute('aria-label', 'Read ' + name + ' as');
            select.setAttribute('aria-describedby', 'planMatchProblems');
            select.append(new Option('not used', String(notUsed)));
            columns.forEach((column, c) => select.append(new Option(column.heading, String(c))));
            select.value = String(matched[i] ?? notUsed);
            select.addEventListener('change', onChange);
            const choice = document.createElement('td');
            choice.append(select);
            row.append(choice);
            body.append(row);
            return select;
        });
        decimalComma.checked = false;
        byId('planMatching').hidden = false;
    }

    function hide() {
        byId('planMatching').hidden = true;
        body.replaceChildren();
        selects = [];
    }

    const choice = () => selects.map((select) => Number(select.value));

    // A header line of the planner's own names for a table without one, in the table's separator;
    // a cell not read gets a name that names no column.
    function headerLine(separator) {
        return choice()
            .map((c, i) => (c === notUsed ? 'column ' + (i + 1) : columns[c].name))
            .join(separator);
    }

    // What keeps the table from being planned, by header cell, as the planner judged the choice,
    // and otherwise the planner's own verdict. Returns whether planning may start.
    function judge(described) {
        selects.forEach((select) => select.removeAttribute('aria-invalid'));
        for (const problem of described.problems) {
            for (const cell of problem.cells) selects[cell]?.setAttribute('aria-invalid', 'true');
        }
        const lines = described.problems.map((problem) => problem.message);
        if (lines.length === 0 && described.status !== bindoraPlanStatus.planned) lines.push(described.message + '.');
        problems.textContent = lines.join(' ');
        const ready = lines.length === 0;
        planStart.disabled = !ready;
        return ready;
    }

    // The offer appears when number cells look written with a decimal comma; the line counts the
    // table's own lines (a header the page added is not one).
    function offerDecimalCommas(described, header) {
        const found = described.decimalCommas || [];
        commaOffer.hidden = found.length === 0;
        if (found.length === 0) {
            decimalComma.checked = false;
            commaNote.textContent = '';
            return false;
        }
        const where = found.map((d) => {
            const name = headerless ? 'Column ' + (d.cell + 1) : '"' + header[d.cell] + '"';
            return name + ' (read as ' + columns[d.column].name + ') from line ' + (d.line - (headerless ? 1 : 0));
        });
        commaNote.textContent =
            'Numbers with a decimal comma, such as "0,5", are in ' +
            where.join('; ') +
            '. As typed into the window a comma ends the number ("0,5" is read as 0), unless you tick this:';
        return true;
    }

    return Object.freeze({
        show,
        hide,
        choice,
        headerLine,
        judge,
        offerDecimalCommas,
        decimalCommaChosen: () => !commaOffer.hidden && decimalComma.checked,
        // While the planner looks at a changed choice the old verdict no longer holds. The choices
        // stay usable: disabling the one in use would take the focus from it.
        waiting() {
            planStart.disabled = true;
        },
    });
})();
