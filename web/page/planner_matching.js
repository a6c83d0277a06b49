// SPDX-License-Identifier: MIT
// "Plan a table": which of the table's columns the planner reads as which, shown before planning
// and changeable there, and the offer to read decimal commas. What the planner made of the
// header (describeTable and describedMatching in the worker: the cells' names, the choice first
// offered, the choice of no column, the decimal commas' note) is drawn here; cells are text,
// never markup.
'use strict';
const bindoraPlanMatching = (function () {
    const byId = (id) => document.getElementById(id);
    const body = byId('planMatchTable').tBodies[0];
    const problems = byId('planMatchProblems');
    const commaOffer = byId('planCommaOffer');
    const commaNote = byId('planCommaNote');
    const decimalComma = byId('planDecimalComma');
    const planStart = byId('planStart');

    let selects = [];

    function cellElement(tag, text) {
        const element = document.createElement(tag);
        element.textContent = text;
        return element;
    }

    // One row per header cell: its name, the first row's cell under it and a choice of column.
    // `header` is the table's first record; without a header its cells are the first row's.
    // `matching`: the planner's describedMatching of the table; `planColumns`: its columns.
    function show({ header, firstRow, matching, planColumns, withoutHeader, onChange }) {
        const { cells: names, choice: chosen, notUsed } = matching;
        body.replaceChildren();
        selects = header.map((cell, i) => {
            const name = names[i];
            const row = document.createElement('tr');
            const heading = cellElement('th', name);
            heading.scope = 'row';
            heading.id = 'planMatchCell' + i;
            row.append(heading, cellElement('td', withoutHeader ? cell : (firstRow[i] ?? '')));
            const select = document.createElement('select');
            select.id = 'planColumnFor' + i;
            // Heard as "Read Slope (RU/s) as: slope (RU/s)"; what blocks planning is read after it.
            select.setAttribute('aria-label', 'Read ' + name + ' as');
            select.setAttribute('aria-describedby', 'planMatchProblems');
            select.append(new Option(notUsed.heading, String(notUsed.column)));
            planColumns.forEach((column, c) => select.append(new Option(column.heading, String(c))));
            select.value = String(chosen[i] ?? notUsed.column);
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

    // The offer appears when the planner's note says where number cells look written with a
    // decimal comma (describedMatching's decimalCommaNote, '' where none do).
    function offerDecimalCommas(note) {
        commaOffer.hidden = note === '';
        if (note === '') {
            decimalComma.checked = false;
            commaNote.textContent = '';
            return false;
        }
        commaNote.textContent = note;
        return true;
    }

    return Object.freeze({
        show,
        hide,
        choice,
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
