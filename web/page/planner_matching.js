// SPDX-License-Identifier: MIT
// "Plan a table": which of the table's columns the planner reads as which, shown before planning
// and changeable there, the header cells that look like inputs no column claims, and the
// question how to read decimal commas. What the planner made of the header (describeTable and
// describedMatching in the worker: the cells' names, the choice first offered, the choice of no
// column, the cells to ask about, the decimal commas' note) is drawn here; cells are text, never
// markup. Plan waits for the planner's verdict, a choice for every cell asked about and an
// answer to the question, when there is one.
'use strict';
const bindoraPlanMatching = (function () {
    const byId = (id) => document.getElementById(id);
    const body = byId('planMatchTable').tBodies[0];
    const problems = byId('planMatchProblems');
    const commaOffer = byId('planCommaOffer');
    const commaNote = byId('planCommaNote');
    const commaAnswers = [byId('planDecimalComma'), byId('planCommaEnds')];
    const unclaimedNote = byId('planUnclaimedNote');
    const planStart = byId('planStart');
    // The first entry of a list that waits for the user's choice: chosen by nobody, never again.
    const undecidedWords = 'choose what it holds';

    let selects = [];
    let notRead = -1;
    let verdict = false; // the planner's last verdict on the choice: it may be planned
    const undecided = new Set(); // cells asked about that the user has not chosen for yet

    function update() {
        const answered = commaOffer.hidden || commaAnswers.some((answer) => answer.checked);
        planStart.disabled = !(verdict && undecided.size === 0 && answered);
        unclaimedNote.hidden = undecided.size === 0;
    }
    for (const answer of commaAnswers) answer.addEventListener('change', update);

    function cellElement(tag, text) {
        const element = document.createElement(tag);
        element.textContent = text;
        return element;
    }

    // One row per header cell: its name, the first row's cell under it and a choice of column.
    // `header` is the table's first record; without a header its cells are the first row's.
    // `matching`: the planner's describedMatching of the table; `columnChoices`: its entries,
    // each a column in one unit.
    function show({ header, firstRow, matching, columnChoices, withoutHeader, onChange }) {
        const { cells: names, choice: chosen, notUsed, unclaimed, unclaimedNote: note } = matching;
        notRead = notUsed.column;
        undecided.clear();
        for (const cell of unclaimed) undecided.add(cell);
        unclaimedNote.textContent = note;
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
            if (undecided.has(i)) {
                const waiting = new Option(undecidedWords, '');
                waiting.disabled = true;
                select.append(waiting);
                select.setAttribute('aria-describedby', 'planUnclaimedNote planMatchProblems');
            }
            select.append(new Option(notUsed.heading, String(notUsed.column)));
            for (const entry of columnChoices) select.append(new Option(entry.words, String(entry.choice)));
            select.value = undecided.has(i) ? '' : String(chosen[i] ?? notUsed.column);
            // Chosen for now, whatever the choice: before the planner looks at it again.
            select.addEventListener('change', () => {
                undecided.delete(i);
                update();
            });
            select.addEventListener('change', onChange);
            const choice = document.createElement('td');
            choice.append(select);
            row.append(choice);
            body.append(row);
            return select;
        });
        // A new table asks its own question: no answer is carried over from the last one.
        for (const answer of commaAnswers) answer.checked = false;
        verdict = false;
        byId('planMatching').hidden = false;
        update();
    }

    function hide() {
        byId('planMatching').hidden = true;
        body.replaceChildren();
        selects = [];
        undecided.clear();
    }

    // A list still waiting for the user reads no cell yet.
    const choice = () => selects.map((select) => (select.value === '' ? notRead : Number(select.value)));

    // What keeps the table from being planned, by header cell, as the planner judged the choice,
    // and otherwise the planner's own verdict. Returns whether planning may start.
    function judge(described) {
        selects.forEach((select) => select.removeAttribute('aria-invalid'));
        for (const problem of described.problems) {
            for (const cell of problem.cells) selects[cell]?.setAttribute('aria-invalid', 'true');
        }
        const lines = described.problems.map((problem) => problem.message);
        // The planner's own message, as bindora-batch writes it after its name: a sentence here.
        if (lines.length === 0 && described.status !== bindoraPlanStatus.planned) {
            lines.push(described.message.charAt(0).toUpperCase() + described.message.slice(1) + '.');
        }
        problems.textContent = lines.join(' ');
        verdict = lines.length === 0;
        update();
        return verdict;
    }

    // The question appears when the planner's note says where number cells look written with a
    // decimal comma (describedMatching's decimalCommaNote, '' where none do). An answer given
    // stays while the choice of columns changes.
    function offerDecimalCommas(note) {
        commaOffer.hidden = note === '';
        commaNote.textContent = note;
        update();
        return note !== '';
    }

    // The lists' values as they stand, and the same put back (a value a list does not offer
    // leaves it as it is): a choice the page keeps for the next time this header comes.
    const values = () => selects.map((select) => select.value);
    function apply(kept) {
        if (kept.length !== selects.length) return false;
        selects.forEach((select, i) => {
            if (!Array.from(select.options).some((option) => option.value === kept[i] && !option.disabled)) return;
            select.value = kept[i];
            undecided.delete(i);
        });
        update();
        return true;
    }
    // The decimal-comma answer: true to read a comma as a decimal point, false for the window's
    // reading, null before one is given.
    const commaAnswer = () =>
        commaOffer.hidden || !commaAnswers.some((answer) => answer.checked) ? null : commaAnswers[0].checked;
    function answerCommas(point) {
        commaAnswers[point ? 0 : 1].checked = true;
        update();
    }

    return Object.freeze({
        show,
        hide,
        choice,
        values,
        apply,
        commaAnswer,
        answerCommas,
        judge,
        offerDecimalCommas,
        decimalCommaChosen: () => !commaOffer.hidden && commaAnswers[0].checked,
        commaEndsChosen: () => !commaOffer.hidden && commaAnswers[1].checked,
        // Whether some cell still waits for the user's choice.
        undecided: () => undecided.size > 0,
        // While the planner looks at a changed choice the old verdict no longer holds. The choices
        // stay usable: disabling the one in use would take the focus from it.
        waiting() {
            verdict = false;
            update();
        },
        // Planned with the choice as it stands: the verdict it was planned on holds again.
        judged() {
            verdict = true;
            update();
        },
    });
})();
