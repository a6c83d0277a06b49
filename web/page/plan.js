// SPDX-License-Identifier: MIT
// Under the window: what each calculation means for the person using the page. The window's
// own boxes, colours and advice line stay exactly as the calculation leaves them; this script
// draws, outside the window, what the module's plan of the last click says: why it computed
// nothing, what it judged of each result and on what numbers (for screen readers and contrast
// themes too), one announcement of the results, and the serial dilution of the suggestion,
// which can be copied or printed. Every word and number comes from the plan; a result the
// calculation did not judge is never said to be flagged, whatever colours an earlier one left.
// It runs only when a calculation or the user asks.
'use strict';
(function () {
    const { byId } = bindoraPage;
    const results = ['Text956', 'Text965'];

    // The plan of the last calculation as the module made it, or null (none yet, a click that
    // computed nothing, or "Clear all").
    let plan = null;

    const factorText = () => byId('planFactor').value;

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

    function fillSheet() {
        byId('sheetWhen').textContent = `Printed ${new Date().toLocaleString()}`;
        const body = byId('sheetTable').tBodies[0];
        body.replaceChildren();
        byId('sheetTable').hidden = plan === null;
        byId('sheetEmpty').hidden = plan !== null;
        if (!plan) return;
        for (const line of plan.lines) {
            const row = body.insertRow();
            row.insertCell().textContent = line.name;
            const value = row.insertCell();
            value.textContent = line.value;
            // Red on paper only for a result this calculation judged out of its band.
            if (line.flagged) value.className = 'flagged';
            row.insertCell().textContent = line.check;
            // The numbers behind a check on a line of their own, the sheet's whole width.
            if (line.basis) {
                const basis = body.insertRow().insertCell();
                basis.colSpan = 3;
                basis.className = 'basis';
                basis.textContent = line.basis;
            }
        }
    }

    // The plan on the screen; without one, the words for none yet.
    function showPlan() {
        const series = byId('planSeries');
        series.replaceChildren();
        const checks = byId('planChecks');
        checks.replaceChildren();
        const has = plan !== null;
        if (has) {
            for (const value of plan.series) {
                const item = document.createElement('li');
                item.textContent = `${value} nM`;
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
        fillSheet();
    }
    byId('planEmpty').dataset.none = byId('planEmpty').textContent;

    function dropPlan() {
        plan = null;
        byId('planCopied').textContent = '';
        showPlan();
    }

    // Everything the module's plan of this click says, drawn; a click that computed nothing
    // leaves no plan.
    function calculated() {
        const made = bindoraPage.plan(factorText());
        showJudgements(made.hasPlan ? made : null);
        showFactor(made);
        setNote(made.note);
        plan = made.hasPlan ? made : null;
        byId('planCopied').textContent = '';
        showPlan();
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
    // Made again with the new factor; without a plan, read at the next calculation.
    byId('planFactor').addEventListener('input', () => {
        if (!plan) return;
        plan = bindoraPage.plan(factorText());
        showFactor(plan);
        showPlan();
    });

    byId('planCopy').addEventListener('click', () => {
        if (!plan) return;
        bindoraPage.copyText(bindoraPage.planText(factorText(), new Date().toLocaleString())).then((copied) => {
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
    // Alt+L brings the focus to the plan's dilution factor, which the window's Tab round never
    // reaches; Tab goes on to "Copy plan" and "Print plan".
    document.addEventListener('keydown', (event) => {
        if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyL') {
            event.preventDefault();
            byId('planFactor').focus();
        }
    });
})();
