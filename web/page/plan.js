// SPDX-License-Identifier: MIT
// Under the window: what each calculation means for the person using the page. The window's
// own boxes, colours and advice line stay exactly as the calculation leaves them; this script
// draws, outside the window, what the module's plan of the last click says: why it computed
// nothing, what it judged of each result and on what numbers (for screen readers and contrast
// themes too), one announcement of the results, and the serial dilution of the suggestion,
// with its pipetting table and who and what it is for, which can be copied or printed. Every
// word and number comes from the plan, and what the user typed is only ever text; a result the
// calculation did not judge is never said to be flagged, whatever colours an earlier one left.
// It runs only when a calculation or the user asks.
'use strict';
(function () {
    const { byId } = bindoraPage;
    // The result boxes: those the page describes with a check (the generator writes one for each
    // result of the boxes' meanings).
    const results = [...document.querySelectorAll('#Form1 input.box')]
        .map((box) => box.id)
        .filter((id) => byId(id + 'Check'));
    // The core itself, for the day's list (set as it starts; the list is empty before).
    let core = null;
    bindoraPage.coreStarted.then(
        (ready) => {
            core = ready;
        },
        () => {},
    );

    // The plan of the last calculation as the module made it, or null (none yet, "Clear all", or
    // a click that computed nothing while the window shows no calculation's results; otherwise
    // such a click keeps the plan of the results the window still shows, marked as theirs).
    let plan = null;

    // What the plan is asked with besides the click: the factor, the pipetting table's fields
    // (asked for only once a stock is typed), who and what it is for, and the reader's clock.
    const pipettingIds = [
        'planStock',
        'planStockUnit',
        'planVolume',
        'planReplicates',
        'planDeadVolume',
        'planBlank',
        'planRepeat',
        'planRepeatInjections',
        'planCapacity',
    ];
    const recordIds = ['planAnalyte', 'planLigand', 'planRun', 'planOperator', 'planNote'];
    function settings() {
        const value = (id) => byId(id).value;
        return {
            factor: value('planFactor'),
            pipetting:
                value('planStock').trim() === ''
                    ? null
                    : {
                          stock: value('planStock'),
                          stockUnit: value('planStockUnit'),
                          volume: value('planVolume'),
                          replicates: value('planReplicates'),
                          deadVolume: value('planDeadVolume'),
                          blank: byId('planBlank').checked,
                          repeat: value('planRepeat'),
                          repeatInjections: value('planRepeatInjections'),
                          capacity: value('planCapacity'),
                      },
            record: {
                analyte: value('planAnalyte'),
                ligand: value('planLigand'),
                run: value('planRun'),
                operator: value('planOperator'),
                note: value('planNote'),
            },
            time: { epochMilliseconds: Date.now(), offsetMinutes: -new Date().getTimezoneOffset() },
        };
    }

    function setNote(text) {
        const note = byId('calcNote');
        note.textContent = text;
        note.hidden = text === '';
    }

    // Each result box's description and accessible state: what this calculation judged of it
    // (nothing without a completed calculation).
    function showJudgements(judged) {
        for (const id of results) {
            const box = byId(id);
            const result = judged ? judged.results.find((r) => r.box === id) : null;
            byId(id + 'Check').textContent = result ? result.description : '';
            if (result && result.flagged) box.setAttribute('aria-invalid', 'true');
            else box.removeAttribute('aria-invalid');
        }
    }

    // data-handled on the announcement region counts the calculations the parts below the window
    // have finished with, their announcement said (or dropped for a later one's): the page's own
    // word, for tests, that nothing more will be said of them.
    let handled = 0;
    byId('announcement').dataset.handled = '0';
    function calculationHandled() {
        byId('announcement').dataset.handled = String(++handled);
    }

    // Said once: cleared first, then set a moment later, so that the same words as last time
    // are said again. A calculation's words not yet said give way to the next one's.
    let announcing = 0;
    function announce(text) {
        const region = byId('announcement');
        region.textContent = '';
        if (announcing) {
            clearTimeout(announcing);
            calculationHandled();
        }
        announcing = setTimeout(() => {
            announcing = 0;
            region.textContent = text;
            calculationHandled();
        }, 100);
    }

    // The factor's hint or refusal, from any plan (the factor is read with every one).
    function showFactor(made) {
        byId('planFactorNote').textContent = made.factorNote;
        if (made.factor.value === null) byId('planFactor').setAttribute('aria-invalid', 'true');
        else byId('planFactor').removeAttribute('aria-invalid');
    }

    // A line of the sheet: its name, its value (red only for a result this calculation judged
    // out of its band) and its check, with the numbers behind the check on a line of their own,
    // the sheet's whole width.
    function sheetLine(body, line) {
        const row = body.insertRow();
        row.insertCell().textContent = line.name;
        const value = row.insertCell();
        value.textContent = line.value;
        if (line.flagged) value.className = 'flagged';
        row.insertCell().textContent = line.check;
        if (line.basis) {
            const basis = body.insertRow().insertCell();
            basis.colSpan = 3;
            basis.className = 'basis';
            basis.textContent = line.basis;
        }
    }

    // The sheet of the plan as it stands now, dated by the module at this moment.
    function fillSheet() {
        const body = byId('sheetTable').tBodies[0];
        body.replaceChildren();
        byId('sheetTable').hidden = plan === null;
        byId('sheetEmpty').hidden = plan !== null;
        byId('sheetPipetting').hidden = true;
        const sheet = plan ? bindoraPage.plan(settings()) : null;
        byId('sheetWhen').hidden = sheet === null;
        if (!sheet) return;
        byId('sheetTime').textContent = sheet.when;
        for (const line of sheet.recordLines) sheetLine(body, line);
        for (const line of sheet.lines) sheetLine(body, line);
        const pipetting = sheet.pipetting;
        if (pipetting) {
            byId('sheetPipetting').hidden = false;
            const refused = pipetting.refusal !== '';
            byId('sheetPipettingCaption').hidden = refused;
            byId('sheetPipettingRefusal').textContent = pipetting.refusal;
            byId('sheetPipettingLines').replaceChildren(
                ...pipetting.lines.map((text) => {
                    const item = document.createElement('li');
                    item.textContent = text;
                    return item;
                }),
            );
        }
    }

    // A refusal about one field is said under it too, in the same words, and marks it.
    function showFieldFault(pipetting) {
        for (const id of pipettingIds) {
            const field = byId(id);
            const note = byId(id + 'Note');
            if (!note) continue;
            const faulty = pipetting !== null && pipetting.field !== '' && pipetting.field === field.dataset.setting;
            note.textContent = faulty ? pipetting.fault : '';
            if (faulty) field.setAttribute('aria-invalid', 'true');
            else field.removeAttribute('aria-invalid');
        }
    }

    // The table's refusal or warnings, said once when they change (typing a field too).
    let pipettingSaid = '';
    function sayPipetting(pipetting) {
        const words = pipetting ? [pipetting.refusal, ...pipetting.warnings].filter((w) => w).join(' ') : '';
        if (words === pipettingSaid) return;
        pipettingSaid = words;
        const region = byId('planPipettingSaid');
        region.textContent = '';
        setTimeout(() => {
            if (pipettingSaid === words) region.textContent = words;
        }, 100);
    }

    // The pipetting table as the plan made it, or why it made none; nothing without a stock.
    function showPipetting() {
        const pipetting = plan ? plan.pipetting : null;
        showFieldFault(pipetting);
        sayPipetting(pipetting);
        byId('planPipetting').hidden = !pipetting;
        const body = byId('planPipettingTable').tBodies[0];
        body.replaceChildren();
        byId('planPipettingWarnings').replaceChildren();
        if (!pipetting) return;
        const refused = pipetting.refusal !== '';
        byId('planPipettingTable').hidden = refused;
        byId('planPipettingRefusal').hidden = !refused;
        byId('planPipettingRefusal').textContent = pipetting.refusal;
        byId('planPipettingTotal').hidden = refused;
        byId('planPipettingTotal').textContent = pipetting.totals.line;
        for (const tube of pipetting.tubes) {
            const row = body.insertRow();
            for (const text of [tube.name, tube.concentration, tube.take, tube.from, tube.buffer, tube.final]) {
                row.insertCell().textContent = text;
            }
        }
        for (const warning of pipetting.warnings) {
            const item = document.createElement('li');
            item.textContent = warning;
            byId('planPipettingWarnings').append(item);
        }
    }

    // The plan on the screen; without one, the words for none yet.
    function showPlan() {
        const series = byId('planSeries');
        series.replaceChildren();
        const checks = byId('planChecks');
        checks.replaceChildren();
        const has = plan !== null;
        const unread = has ? plan.unread : [];
        byId('planUnread').replaceChildren(
            ...unread.map((text) => {
                const item = document.createElement('li');
                item.textContent = text;
                return item;
            }),
        );
        byId('planUnread').hidden = unread.length === 0;
        byId('planKept').textContent = has ? plan.kept : '';
        byId('planKept').hidden = !has || plan.kept === '';
        if (has) {
            for (const value of plan.series) {
                const item = document.createElement('li');
                item.textContent = `${value} ${plan.seriesUnit}`;
                series.append(item);
            }
            for (const result of plan.results) {
                const item = document.createElement('li');
                item.textContent = result.line;
                if (result.flagged) item.className = 'flagged';
                checks.append(item);
            }
        }
        const hasSeries = has && plan.series.length > 0;
        byId('planSeriesPart').hidden = !hasSeries;
        byId('planBody').hidden = !has;
        byId('planEmpty').hidden = hasSeries;
        byId('planEmpty').textContent = has ? plan.seriesEmpty : byId('planEmpty').dataset.none;
        byId('planCopy').disabled = !has;
        byId('planPrint').disabled = !has;
        showPipetting();
        fillSheet();
    }
    byId('planEmpty').dataset.none = byId('planEmpty').textContent;

    function dropPlan() {
        plan = null;
        byId('planCopied').textContent = '';
        showPlan();
    }

    // The day's calculations: the module keeps each click that computed, once, when the page
    // asks it to right after the click (calculated); this draws the list, newest last, and wires its buttons. data-handled on
    // the list's section counts the user's actions on it that are done, for tests.
    let dayHandled = 0;
    byId('day').dataset.handled = '0';
    function dayActionHandled(said) {
        byId('dayStatus').textContent = said;
        byId('day').dataset.handled = String(++dayHandled);
    }
    function drawDay() {
        const rows = core ? core.day() : [];
        const list = byId('dayList');
        list.replaceChildren(
            ...rows.map((row, index) => {
                const item = document.createElement('li');
                const summary = document.createElement('span');
                summary.className = 'daySummary';
                summary.id = `dayRow${index}`;
                summary.textContent = row.summary;
                const bring = document.createElement('button');
                bring.type = 'button';
                bring.className = 'dayBringBack';
                bring.textContent = list.dataset.bringBack;
                bring.setAttribute('aria-describedby', summary.id);
                bring.addEventListener('click', () => bringBack(index));
                item.append(summary, ' ', bring);
                if (row.advice) {
                    const advice = document.createElement('span');
                    advice.className = 'dayAdvice';
                    advice.textContent = row.advice;
                    item.append(advice);
                }
                return item;
            }),
        );
        byId('dayEmpty').hidden = rows.length > 0;
        byId('dayExport').disabled = rows.length === 0;
        byId('dayClear').disabled = rows.length === 0;
    }
    // The kept inputs and class go into the window's boxes as typing and a click would put them;
    // the user presses Calculate, which keeps it again as a new calculation.
    function bringBack(index) {
        const row = core.dayRow(index);
        if (!row) return;
        for (const input of row.inputs) {
            const box = byId(input.box);
            box.value = input.text;
            box.dispatchEvent(new Event('input', { bubbles: true }));
            box.dispatchEvent(new Event('change', { bubbles: true }));
        }
        const option = [...document.querySelectorAll('input[type=radio]')].find(
            (radio) => radio.dataset.control === row.option,
        );
        if (option && !option.checked) option.click();
        byId('Command1').focus();
        dayActionHandled(byId('dayStatus').dataset.broughtBack);
    }
    // Saved as the table planner saves its file: a link to the bytes, clicked.
    let dayUrl = null;
    byId('dayExport').addEventListener('click', () => {
        if (!core) return;
        const link = byId('dayDownload');
        if (dayUrl) URL.revokeObjectURL(dayUrl);
        dayUrl = URL.createObjectURL(new Blob([core.dayExport()], { type: 'text/csv' }));
        link.href = dayUrl;
        link.click();
        dayActionHandled(byId('dayStatus').dataset.exported);
    });
    byId('dayClear').addEventListener('click', () => {
        if (!core) return;
        core.clearDay();
        drawDay();
        dayActionHandled(byId('dayStatus').dataset.cleared);
        // The button is disabled with the list empty: the focus goes to the line that says the
        // list is cleared, in the list's place, from which Tab goes on below.
        byId('dayStatus').focus();
    });

    // Everything the module's plan of this click says, drawn; a click that computed nothing
    // leaves the plan the module keeps for the window's results, or none.
    function calculated() {
        // A click that computed goes into the day's list with the settings (and time) it was
        // planned with.
        const chosen = settings();
        bindoraPage.keepCalculation(chosen);
        const made = bindoraPage.plan(chosen);
        showJudgements(made.hasPlan ? made : null);
        showFactor(made);
        setNote(made.note);
        plan = made.hasPlan ? made : null;
        byId('planCopied').textContent = '';
        showPlan();
        drawDay();
        // The fault's own message box says what happened.
        if (made.announcement) announce(made.announcement);
        else calculationHandled();
    }

    // The focused box's caption and description, shown under the window: the units otherwise
    // live in the captions' tooltips, which only a mouse reaches.
    const caption = (id) => byId(byId(id).getAttribute('aria-labelledby')).textContent;
    function showBoxHelp(box) {
        const description = box && box.classList.contains('box') ? byId(box.id + 'Description') : null;
        byId('boxHelp').textContent = description ? `${caption(box.id)}: ${description.textContent}` : '';
    }
    byId('Form1').addEventListener('focusin', (event) => showBoxHelp(event.target));
    byId('Form1').addEventListener('focusout', () => showBoxHelp(null));
    showBoxHelp(document.activeElement);

    document.addEventListener('bindora-calculated', calculated);
    // "Clear all" makes both results white and empty: nothing is judged and there is no plan.
    // Told by the window once it has cleared, which a click before the core was ready waits for.
    document.addEventListener('bindora-cleared', () => {
        showJudgements(null);
        setNote('');
        dropPlan();
    });
    // Made again with the new factor, pipetting fields or who and what; without a plan, read at
    // the next calculation.
    function remade() {
        if (!plan) return;
        plan = bindoraPage.plan(settings());
        showFactor(plan);
        showPlan();
    }
    for (const id of ['planFactor', ...pipettingIds, ...recordIds]) {
        const field = byId(id);
        field.addEventListener(field.type === 'text' ? 'input' : 'change', remade);
    }

    byId('planCopy').addEventListener('click', () => {
        if (!plan) return;
        bindoraPage.copyText(bindoraPage.planText(settings())).then((copied) => {
            byId('planCopied').textContent = copied
                ? 'Plan copied.'
                : 'The browser did not copy the plan: select it and copy it by hand.';
        });
    });
    byId('planPrint').addEventListener('click', () => {
        if (!plan) return;
        fillSheet();
        window.print();
    });
    // Printed from the browser's menu too: the sheet carries the time of printing.
    window.addEventListener('beforeprint', fillSheet);
    // Alt+L brings the focus to the plan's dilution factor from anywhere in the page; Tab goes on
    // to "Copy plan" and "Print plan".
    document.addEventListener('keydown', (event) => {
        if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyL') {
            event.preventDefault();
            byId('planFactor').focus();
        }
    });
})();
