// SPDX-License-Identifier: MIT
// Under the window: what each calculation means for the person using the page. The window's
// own boxes, colours and advice line stay exactly as the calculation leaves them; this script
// adds, outside the window, why a click computed nothing, a flagged result's state for screen
// readers and contrast themes, one announcement of the results, and the serial dilution of the
// suggestion, which can be copied or printed. It runs only when a calculation or the user asks.
'use strict';
(function () {
    const { byId, readNumber } = bindoraPage;
    const inputs = ['Text967', 'Text975', 'Text966', 'Text976', 'Text957'];
    const results = ['Text956', 'Text965'];
    const requiredCount = 3;
    const points = 6;

    const caption = (id) => byId(byId(id).getAttribute('aria-labelledby')).textContent;
    const unit = (id) => byId(id).dataset.unit;
    // Result names as said and printed (the captions carry the unit in brackets).
    const resultName = { Text956: 'Max conc', Text965: 'Capture level' };

    // A result's flag follows its colours: set or cleared by a calculation that judges it, kept
    // by one that does not (a ratio on a band's edge, a capture part switched off), cleared by
    // "Clear all". 'above' or 'below' its band, or null.
    const flags = { Text956: null, Text965: null };
    const flagOf = { tooHigh: 'above', tooLow: 'below', inBand: null };

    // The plan of the last calculation, or null.
    let plan = null;

    // A number to three significant figures, in plain digits where it has no more.
    function threeFigures(value) {
        const text = value.toPrecision(3);
        if (!text.includes('e')) return text;
        const rounded = Number(text);
        return Math.abs(rounded) >= 1 && Math.abs(rounded) < 1e21 ? String(rounded) : text;
    }

    // The text with its one comma as a point: what the user presumably meant.
    function withPoint(text) {
        return text.split(',').length === 2 ? text.replace(',', '.').trim() : null;
    }
    function decimalMark(text) {
        const meant = withPoint(text);
        return meant ? `a point is the decimal mark (${meant})` : 'a point is the decimal mark';
    }

    // Why a required input stopped the click: how it read.
    function whyZero(id, reading) {
        const text = byId(id).value;
        switch (reading.kind) {
            case 'empty':
                return `${caption(id)} is empty`;
            case 'text':
                return `${caption(id)} ("${text}") is not a number`;
            case 'comma':
                return `${caption(id)} ("${text}") reads as ${reading.read}: ${decimalMark(text)}`;
            default:
                return `${caption(id)} ("${text}") reads as 0`;
        }
    }

    function zeroInputNote(outcome) {
        const reasons = [];
        for (let i = 0; i < requiredCount; ++i) {
            if (outcome.inputs[i].read === 0) reasons.push(whyZero(inputs[i], outcome.inputs[i]));
        }
        return `Not calculated: ${reasons.join('; ')}. The window's results are not new.`;
    }

    function commaNote(outcome) {
        const notes = [];
        outcome.inputs.forEach((reading, i) => {
            if (reading.kind !== 'comma') return;
            const text = byId(inputs[i]).value;
            notes.push(`${caption(inputs[i])} "${text}" was read as ${reading.read}: ${decimalMark(text)}`);
        });
        return notes.length ? `Note: ${notes.join('; ')}.` : '';
    }

    function setNote(text) {
        const note = byId('calcNote');
        note.textContent = text;
        note.hidden = text === '';
    }

    // The check of a result in words: as a screen reader hears it, and as the plan prints it.
    function heardCheck(id) {
        if (flags[id] === 'above') return 'above its band, flagged';
        if (flags[id] === 'below') return 'below its band, flagged';
        return 'in band';
    }
    function printedCheck(id) {
        if (byId(id).value === '') return 'not suggested';
        if (flags[id] === 'above') return 'too high';
        if (flags[id] === 'below') return 'too low';
        return 'in band';
    }

    // The flag as the accessibility tree and the contrast themes see it; the description names
    // the band and, while flagged, the advice.
    function showFlags() {
        const advice = byId('Label13').textContent;
        for (const id of results) {
            const box = byId(id);
            const check = byId(id + 'Check');
            if (flags[id]) {
                box.setAttribute('aria-invalid', 'true');
                check.textContent = `Flagged: ${flags[id]} its band.` + (advice ? ` ${advice}` : '');
            } else {
                box.removeAttribute('aria-invalid');
                check.textContent = '';
            }
        }
    }

    function resultHeard(id) {
        const value = byId(id).value;
        if (value === '') return `${resultName[id]}: none.`;
        return `${resultName[id]} ${value} ${unit(id)}, ${heardCheck(id)}.`;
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

    // The dilution factor as the window reads a box; null and the reason when it is refused.
    function dilutionFactor() {
        const box = byId('planFactor');
        const minimum = Number(box.dataset.minimum);
        const text = box.value;
        let refusal = '';
        let factor = null;
        if (text.includes(',')) {
            refusal = `Not a factor: ${decimalMark(text)}.`;
        } else {
            const read = readNumber(text);
            if (read >= minimum) factor = read;
            else refusal = `Not a factor: it must be at least ${minimum}, so that neighbouring concentrations differ.`;
        }
        byId('planFactorNote').textContent = refusal || `at least ${minimum}`;
        if (refusal) box.setAttribute('aria-invalid', 'true');
        else box.removeAttribute('aria-invalid');
        return factor;
    }

    function series(highest, factor) {
        const values = [];
        for (let i = 0; i < points; ++i) values.push(threeFigures(highest / factor ** i));
        return values;
    }

    // The plan's lines: what the screen shows, the clipboard takes and the sheet prints.
    function planRows() {
        const rows = [];
        plan.inputs.forEach((input) => {
            const read = input.reading.kind === 'empty' ? 'not given' : `${input.reading.read} ${input.unit}`;
            rows.push({
                name: input.caption,
                value: read + (input.reading.kind === 'comma' ? ` (typed "${input.text}")` : ''),
            });
        });
        rows.push({ name: 'dissociation class', value: plan.dissociationClass });
        for (const result of plan.results) {
            rows.push({
                name: result.name,
                value: result.value === '' ? 'none' : `${result.value} ${result.unit}`,
                check: result.check,
                flagged: result.flagged,
            });
        }
        rows.push({ name: 'advice', value: plan.advice || 'none' });
        rows.push({
            name: `serial dilution, factor ${plan.factor ?? '-'} (nM)`,
            value: plan.series.length ? plan.series.join(', ') : 'none',
        });
        return rows;
    }

    function planText() {
        const lines = ['Bindora dilution plan', `date: ${new Date().toLocaleString()}`];
        for (const row of planRows()) lines.push(`${row.name}: ${row.value}` + (row.check ? ` (${row.check})` : ''));
        lines.push(byId('sheetVersion').textContent);
        return lines.join('\n') + '\n';
    }

    function fillSheet() {
        byId('sheetWhen').textContent = `Printed ${new Date().toLocaleString()}`;
        const body = byId('sheetTable').tBodies[0];
        body.replaceChildren();
        for (const row of planRows()) {
            const tr = body.insertRow();
            tr.insertCell().textContent = row.name;
            const value = tr.insertCell();
            value.textContent = row.value;
            if (row.flagged) value.className = 'flagged';
            tr.insertCell().textContent = row.check || '';
        }
    }

    // Printed without a plan, the sheet says so rather than show an earlier one.
    function emptySheet() {
        byId('sheetWhen').textContent = `Printed ${new Date().toLocaleString()}`;
        const body = byId('sheetTable').tBodies[0];
        body.replaceChildren();
        body.insertRow().insertCell().textContent = 'No plan: calculate first.';
    }

    // The plan on the screen from the suggestion and the factor; empty without a suggestion.
    function showPlan() {
        const list = byId('planSeries');
        list.replaceChildren();
        if (!plan) emptySheet();
        // Read by the core, which every plan comes from (it may not have started without one).
        const factor = plan ? dilutionFactor() : null;
        const has = plan !== null && plan.highest > 0;
        if (plan) {
            plan.factor = factor;
            plan.series = has && factor !== null ? series(plan.highest, factor) : [];
            for (const value of plan.series) {
                const item = document.createElement('li');
                item.textContent = `${value} nM`;
                list.append(item);
            }
            const capture = plan.results[1];
            byId('planCapture').textContent =
                capture.value === ''
                    ? 'Capture level: none suggested (it needs the expected max signal and the tested capture level).'
                    : `Capture level: ${capture.value} RU (${capture.check}).`;
            fillSheet();
        }
        byId('planBody').hidden = !has;
        byId('planEmpty').hidden = has;
        byId('planEmpty').textContent =
            plan === null
                ? 'Calculate to see the serial dilution of the suggestion.'
                : 'No serial dilution: the suggested highest concentration is not above 0.';
        byId('planCopy').disabled = !has;
        byId('planPrint').disabled = !has;
    }

    function dropPlan() {
        plan = null;
        byId('planCopied').textContent = '';
        showPlan();
    }

    function calculated(outcome) {
        if (outcome.end === 'fault') {
            // The fault's own message box says what happened.
            setNote('');
            dropPlan();
            calculationHandled();
            return;
        }
        if (outcome.end === 'zeroInput') {
            const note = zeroInputNote(outcome);
            setNote(note);
            dropPlan();
            announce(note);
            return;
        }
        flags.Text956 = outcome.analyte in flagOf ? flagOf[outcome.analyte] : flags.Text956;
        flags.Text965 = outcome.ligand in flagOf ? flagOf[outcome.ligand] : flags.Text965;
        showFlags();
        const note = commaNote(outcome);
        setNote(note);
        const checked = document.querySelector('input[name=dissociation]:checked');
        plan = {
            highest: outcome.suggestion ?? 0,
            dissociationClass: checked ? checked.value : 'none',
            inputs: inputs.map((id, i) => ({
                caption: caption(id),
                unit: unit(id),
                text: byId(id).value,
                reading: outcome.inputs[i],
            })),
            results: results.map((id) => ({
                name: caption(id),
                value: byId(id).value,
                unit: unit(id),
                check: printedCheck(id),
                flagged: flags[id] !== null,
            })),
            advice: byId('Label13').textContent,
        };
        byId('planCopied').textContent = '';
        showPlan();
        const advice = byId('Label13').textContent;
        announce([resultHeard('Text956'), resultHeard('Text965'), advice, note].filter(Boolean).join(' '));
    }

    // The focused box's caption and description, shown under the window: the units otherwise
    // live in the captions' tooltips, which only a mouse reaches.
    function showBoxHelp(box) {
        const description = box && box.classList.contains('box') ? byId(box.id + 'Description') : null;
        byId('boxHelp').textContent = description ? `${caption(box.id)}: ${description.textContent}` : '';
    }
    byId('Form1').addEventListener('focusin', (event) => showBoxHelp(event.target));
    byId('Form1').addEventListener('focusout', () => showBoxHelp(null));
    showBoxHelp(document.activeElement);

    document.addEventListener('bindora-calculated', (event) => calculated(event.detail));
    // "Clear all" makes both results white and empty: nothing is flagged and there is no plan.
    byId('Label11').addEventListener('click', () => {
        flags.Text956 = null;
        flags.Text965 = null;
        showFlags();
        setNote('');
        dropPlan();
    });
    // Checked against the plan it changes; without one, at the next calculation.
    byId('planFactor').addEventListener('input', () => {
        if (plan) showPlan();
    });

    byId('planCopy').addEventListener('click', () => {
        if (!plan) return;
        bindoraPage.copyText(planText()).then((copied) => {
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
    window.addEventListener('beforeprint', () => {
        if (plan) fillSheet();
        else emptySheet();
    });
    // Alt+L brings the focus to the plan's dilution factor, which the window's Tab round never
    // reaches; Tab goes on to "Copy plan" and "Print plan".
    document.addEventListener('keydown', (event) => {
        if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyL') {
            event.preventDefault();
            byId('planFactor').focus();
        }
    });
})();
