// SPDX-License-Identifier: MIT
// "Plan a table": a chosen, dropped or pasted table through the same planner as bindora-batch,
// in a worker so that the window answers while a large table is read and planned. The worker
// first describes the table (separator, which header cell is which column, decimal commas);
// the page shows that, lets the user change it, and plans; the result is shown in the page and
// offered to save, never saved unasked.
'use strict';
(function () {
    const { byId, whenCoreStarted, coreFailureMessage } = bindoraPage;
    const matching = bindoraPlanMatching;
    const results = bindoraPlanResults;
    const memory = bindoraPlanMemory;
    const { request: asks, reply: replies } = bindoraPlanMessages;
    const status = bindoraPlanStatus;
    // What a request settles with besides the worker's answers: the page's own words, never sent.
    const stopped = 'stopped';
    const abandoned = 'abandoned';

    const planner = byId('planner');
    const planMessage = byId('planMessage');
    const planInput = byId('planFile');
    const planDownload = byId('planDownload');
    const planSaveLine = byId('planSaveLine');
    const planFileName = byId('planFileName');
    const planEncodingNote = byId('planEncodingNote');
    const planMemoryLine = byId('planMemoryLine');
    const planProgressLine = byId('planProgressLine');
    const planProgress = byId('planProgress');
    const planStart = byId('planStart');
    const planTableSeries = byId('planTableSeries');
    const planTableFactor = byId('planTableFactor');
    // The largest table the page plans, written by the generator from the module's own limit.
    const planLimit = Number(planner.dataset.tableLimit);
    // A step that ends sooner than this shows no progress bar.
    const progressDelay = 250;
    let plannedUrl = null;
    let busy = null; // the step under way: { name, timer }
    let table = null; // the table the worker holds: { name, savedName, separator, header, ... }
    let planWorker = null;
    let asked = 0; // the number of the worker's request that counts; older replies are dropped
    let abandon = null; // settles the request under way as abandoned
    let changedWhilePlanning = false;
    let core = null; // the page's core, once a table may start: it writes a headerless table's header

    // A size as people read it: bytes, KiB under a tenth of a MiB, MiB from there.
    function sizeText(bytes) {
        if (bytes < 1024) return bytes + (bytes === 1 ? ' byte' : ' bytes');
        if (bytes < 104858) return (bytes / 1024).toFixed(1) + ' KiB';
        return (bytes / 1048576).toFixed(bytes < 10485760 ? 1 : 0) + ' MiB';
    }
    // A table saved as it came: a tab-separated .tsv or .txt keeps its ending.
    function plannedName(fileName) {
        const ending = /\.(tsv|txt)$/i.exec(fileName);
        return fileName.replace(/\.[^.]*$/, '') + '-planned' + (ending ? ending[0] : '.csv');
    }

    // The worker's source: the module's loader, then the worker's own code (planner_worker.js with
    // the status names and the message list), both carried by the page as inert text.
    function newPlanWorker() {
        const source = byId('bindoraCore').textContent + '\n;' + byId('bindoraPlanWorker').textContent;
        const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
        let worker;
        try {
            worker = new Worker(url);
        } finally {
            URL.revokeObjectURL(url);
        }
        bindoraPage.compiledCore().then((module) => worker.postMessage({ kind: asks.start, module }));
        return worker;
    }
    function endPlanWorker() {
        if (planWorker) planWorker.terminate();
        planWorker = null;
        // The worker's table went with it.
        table = null;
        matching.hide();
    }

    // A message starts with the table's name: a file's as it is, the pasted rows' as a sentence
    // starts. `verbs` gives the verb for one table and for the pasted rows.
    function subject(name) {
        return name === pastedName ? 'The pasted rows' : name;
    }
    const verb = (name, one, many) => (name === pastedName ? many : one);

    // A table refused because another was being planned: said with every message until a new
    // table starts, so the busy one's result does not hide that it was not planned.
    let refusedMeanwhile = '';
    function say(text) {
        planMessage.textContent = refusedMeanwhile === '' ? text : text + ' ' + refusedMeanwhile;
    }
    // A table refused or a plan finished: the message is what the user acts on next, and the
    // control that started it may have gone (hidden, disabled), so the focus goes to the message.
    function sayAndFocus(text) {
        say(text);
        planMessage.focus();
    }

    // data-handled counts the user's actions the planner has finished with, every effect included
    // (a table chosen, dropped or pasted; Plan; Cancel; a changed choice), one overtaken or
    // cancelled as soon as it is abandoned: the page's own word that it has settled, for tests.
    let handled = 0;
    planner.dataset.handled = '0';
    function counted(action) {
        return async (...args) => {
            try {
                await action(...args);
            } finally {
                planner.dataset.handled = String(++handled);
            }
        };
    }

    // aria-busy tells screen readers (and the page's tests) that the message is not final yet.
    // Reading a table and planning it at once is one step to the user: the progress line (and
    // its Cancel button) stays where it is between the two.
    function startBusy(name, { indeterminate }) {
        if (indeterminate) planProgress.removeAttribute('value');
        else planProgress.value = 0;
        planner.setAttribute('aria-busy', 'true');
        if (busy) return;
        busy = {
            name,
            timer: setTimeout(() => {
                planProgressLine.hidden = false;
            }, progressDelay),
        };
    }
    function endBusy() {
        if (busy) clearTimeout(busy.timer);
        busy = null;
        planProgressLine.hidden = true;
        planner.removeAttribute('aria-busy');
    }
    byId('planCancel').addEventListener(
        'click',
        counted(() => {
            if (!busy) return;
            const name = busy.name;
            // The worker is stopped where it is; the next table gets a fresh one.
            asked += 1;
            abandonRequest();
            endPlanWorker();
            endBusy();
            say('Planning ' + name + ' was cancelled. Nothing was saved.');
            // The Cancel button is gone with the progress line: the next table starts here.
            planInput.focus();
        }),
    );

    function abandonRequest() {
        if (abandon) abandon({ kind: abandoned });
        abandon = null;
    }

    // One request to the worker; resolves with its answer, or with a failure of the worker
    // itself as { kind: 'stopped' }. A request overtaken by a later one (or a cancel) settles at
    // once as { kind: 'abandoned' }, which its caller drops: its answer, if any, counts for nothing.
    function ask(request, transfer = []) {
        abandonRequest();
        if (!planWorker) planWorker = newPlanWorker();
        const worker = planWorker;
        const number = ++asked;
        return new Promise((settle) => {
            const resolve = (reply) => {
                if (abandon === resolve) abandon = null;
                settle(reply);
            };
            abandon = resolve;
            worker.onmessage = (event) => {
                const reply = event.data;
                if (worker !== planWorker || number !== asked) return;
                if (reply.kind === replies.progress) {
                    planProgress.value = reply.fraction;
                    return;
                }
                // An answer to an earlier request, which this one overtook.
                if (reply.id !== number) return;
                resolve(reply);
            };
            worker.onerror = (event) => {
                event.preventDefault();
                if (worker !== planWorker || number !== asked) return;
                endPlanWorker();
                resolve({ kind: stopped, message: event.message || 'an internal error' });
            };
            worker.postMessage({ ...request, id: number }, transfer);
        });
    }

    // What a failed step says; `note` follows whatever the step ends with.
    function failure(name, reply, note) {
        if (reply.kind === stopped) {
            return (
                subject(name) +
                ' could not be planned: the planner stopped (' +
                reply.message +
                '). Nothing was saved; the window and later tables are not affected.' +
                note
            );
        }
        if (reply.status === status.refused) {
            return subject(name) + ': ' + reply.message + '. Nothing was saved.' + note;
        }
        // The module may be left in any state: the next table gets a fresh worker.
        endPlanWorker();
        return subject(name) + ' could not be planned: ' + reply.message + '. Nothing was saved.' + note;
    }

    // The series and its factor as they stand when planning starts; the module reads the factor
    // and refuses one it cannot trust, with its own message.
    function planOptions() {
        return {
            separator: table.separator,
            columns: matching.choice(),
            decimalComma: matching.decimalCommaChosen(),
            commaEndsNumber: matching.commaEndsChosen(),
            series: planTableSeries.checked,
            factor: planTableFactor.value,
        };
    }

    // The table as the worker first read it: its matching is shown; a table whose header names
    // its columns and that needs no decision is planned at once.
    async function described(reply, note) {
        const { described: shape, matching: view, firstRows, records, columnChoices } = reply;
        if (shape.header.length === 0 || shape.status === status.failed) {
            endBusy();
            sayAndFocus(
                subject(table.name) + ': ' + (shape.message || 'the table is empty') + '. Nothing was saved.' + note,
            );
            table = null;
            // After a failure that is not the table's the module may be in any state.
            if (shape.status === status.failed) endPlanWorker();
            return;
        }
        // The planner tells a first record that is a row, not a header.
        const withoutHeader = shape.withoutHeader;
        planEncodingNote.textContent = view.encodingNote;
        if (!withoutHeader && records < 2) {
            endBusy();
            sayAndFocus(
                subject(table.name) +
                    verb(table.name, ' has', ' have') +
                    ' a header but no rows: there is nothing to plan. Nothing was saved.' +
                    note,
            );
            table = null;
            return;
        }
        Object.assign(table, { separator: shape.separator, header: shape.header, withoutHeader });
        matching.show({
            header: shape.header,
            firstRow: firstRows[1] || [],
            matching: view,
            columnChoices,
            withoutHeader,
            onChange: counted(lookAgain),
        });
        // A header planned before comes back with the choices made for it then.
        let judged = { described: shape, matching: view };
        const kept = withoutHeader ? null : memory.recall(shape.header, shape.separator);
        table.remembered = kept !== null && matching.apply(kept.columns);
        if (table.remembered) {
            const again = await ask({
                kind: asks.describe,
                options: { separator: table.separator, columns: matching.choice(), withoutHeader },
            });
            if (again.kind === abandoned) return;
            if (again.kind === replies.described) judged = again;
        }
        planMemoryLine.hidden = !table.remembered;
        const ready = matching.judge(judged.described);
        const commas = matching.offerDecimalCommas(judged.matching.decimalCommaNote);
        if (commas && table.remembered && kept.decimalComma !== null) matching.answerCommas(kept.decimalComma);
        const asked = matching.undecided();
        if (ready && (!commas || matching.commaAnswer() !== null) && !withoutHeader && !asked) {
            return planNow(note, true);
        }
        endBusy();
        const name = subject(table.name);
        say(
            withoutHeader
                ? name +
                      verb(table.name, ' has', ' have') +
                      ' no header: choose below what each column holds, then press Plan.' +
                      note
                : asked
                  ? name +
                    ': some header cells look like inputs the planner reads under other names; choose below what each holds, then press Plan.' +
                    (commas ? ' Some numbers are written with a decimal comma: choose how to read them too.' : '') +
                    note
                  : commas
                    ? name +
                      ': some numbers are written with a decimal comma; choose how to read them below, then press Plan.' +
                      note
                    : name + ': check below how the columns are read, then press Plan.' + note,
        );
    }

    // The planner's header line for a table without one, from the choice as it stands.
    function headerLine() {
        return table.withoutHeader ? core.chosenHeaderLine(matching.choice(), table.separator) : undefined;
    }

    // A changed choice: the planner looks at the table with it (the decimal commas depend on it).
    async function lookAgain() {
        if (!table) return;
        if (busy) {
            changedWhilePlanning = true;
            return;
        }
        matching.waiting();
        const current = table;
        const options = {
            separator: table.separator,
            columns: matching.choice(),
            withoutHeader: table.withoutHeader,
        };
        const reply = await ask({
            kind: asks.describe,
            options,
            headerLine: headerLine(),
        });
        if (reply.kind === abandoned || table !== current) return;
        if (reply.kind !== replies.described) {
            say(failure(table.name, reply, ''));
            return;
        }
        matching.judge(reply.described);
        matching.offerDecimalCommas(reply.matching.decimalCommaNote);
    }

    // One file to save for each plan, saved only when the user asks (the button or the link):
    // a page that saves by itself fills the downloads with every Plan pressed.
    function offerPlanned(name, blob) {
        if (plannedUrl) URL.revokeObjectURL(plannedUrl);
        plannedUrl = URL.createObjectURL(blob);
        // Pasted rows are saved with tabs as they came, unless they were typed with another separator.
        const saveAs =
            name === pastedName
                ? 'pasted-rows-planned' + (table && table.separator !== '\t' ? '.csv' : '.tsv')
                : plannedName(name);
        planDownload.href = plannedUrl;
        planDownload.download = saveAs;
        planDownload.textContent = 'Save ' + saveAs;
        planSaveLine.hidden = false;
        planFileName.textContent = 'Planned: ' + (name === pastedName ? 'the pasted rows' : name);
        return 'Planned ' + name + ' (' + sizeText(blob.size) + '). Save it as ' + saveAs + ' with the button below.';
    }
    byId('planSave').addEventListener('click', () => planDownload.click());

    // `continuing`: planned at once after reading it, in the same busy step. Settles with
    // whether the plan ended here, planned or refused (not overtaken, cancelled or never begun).
    async function planNow(note = '', continuing = false) {
        if (!table || (busy && !continuing)) return false;
        const current = table;
        const name = table.name;
        changedWhilePlanning = false;
        planSaveLine.hidden = true;
        results.hide();
        say('Planning ' + name + '.');
        startBusy(name, { indeterminate: false });
        matching.waiting();
        const options = planOptions();
        const reply = await ask({
            kind: asks.plan,
            options,
            headerLine: headerLine(),
        });
        if (reply.kind === abandoned) return false;
        endBusy();
        if (reply.kind === replies.planned) {
            say(offerPlanned(name, reply.blob) + note);
            results.show(name, reply.rows, reply.count, reply.tsv, reply.resultColumns, reply.summary);
            // The choices the user made (or that were kept) are kept for the next time.
            if (table === current && !table.withoutHeader && (!continuing || table.remembered)) {
                planMemoryLine.hidden = !memory.keep(table.header, table.separator, {
                    columns: matching.values(),
                    decimalComma: matching.commaAnswer(),
                });
            }
        } else {
            sayAndFocus(failure(name, reply, note));
        }
        if (table === current) {
            if (changedWhilePlanning) await lookAgain();
            else matching.judged();
        }
        return true;
    }
    // After Plan the status line says how it ended: the focus goes there, where it is read.
    planStart.addEventListener(
        'click',
        counted(async () => {
            if (await planNow()) planMessage.focus();
        }),
    );

    byId('planForget').addEventListener('click', () => {
        if (table && table.header) memory.forget(table.header, table.separator);
        planMemoryLine.hidden = true;
        sayAndFocus('The column choices for this header are forgotten: the page asks again next time.');
    });

    // A new table: the worker reads it and describes it.
    async function readTable(name, bytes, options, note) {
        table = { name, separator: options.separator };
        matching.hide();
        results.hide();
        planSaveLine.hidden = true;
        planFileName.textContent = '';
        planEncodingNote.textContent = '';
        planMemoryLine.hidden = true;
        say('Reading ' + name + '.');
        startBusy(name, { indeterminate: true });
        const reply = await ask({ kind: asks.describe, bytes, options }, [bytes]);
        if (reply.kind === abandoned) return;
        if (reply.kind !== replies.described) {
            endBusy();
            sayAndFocus(failure(name, reply, note));
            table = null;
            return;
        }
        await described(reply, note);
    }

    // Whether a new table may start now; says why not.
    async function mayStart(name, size, note) {
        if (busy) {
            refusedMeanwhile =
                subject(name) +
                verb(name, ' was', ' were') +
                ' not planned: ' +
                verb(name, 'it', 'they') +
                ' came while ' +
                (busy.name === pastedName ? 'the pasted rows were' : busy.name + ' was') +
                ' being planned; ' +
                verb(name, 'drop or choose it', 'paste them') +
                ' again.';
            planMessage.textContent =
                subject(busy.name) +
                verb(busy.name, ' is', ' are') +
                ' still being planned: wait for ' +
                verb(busy.name, 'it', 'them') +
                ' or cancel first. ' +
                refusedMeanwhile;
            return false;
        }
        refusedMeanwhile = '';
        if (size > planLimit) {
            sayAndFocus(
                subject(name) +
                    verb(name, ' is ', ' are ') +
                    sizeText(size) +
                    '; the page plans tables of up to ' +
                    sizeText(planLimit) +
                    '. Nothing was planned. bindora-batch plans tables of any size.' +
                    note,
            );
            return false;
        }
        try {
            core = await whenCoreStarted();
        } catch (error) {
            say(coreFailureMessage + note);
            return false;
        }
        return true;
    }

    async function planFile(file, note = '') {
        if (!(await mayStart(file.name, file.size, note))) return;
        planner.setAttribute('aria-busy', 'true');
        let buffer;
        try {
            buffer = await file.arrayBuffer();
        } catch (error) {
            planner.removeAttribute('aria-busy');
            sayAndFocus('Cannot read ' + file.name + '. Nothing was saved.' + note);
            return;
        }
        await readTable(file.name, buffer, {}, note);
    }
    // One table at a time: of several files dropped together the first is planned, and the
    // message says so of the others.
    async function planFiles(files) {
        if (files.length === 0) return;
        const others = files.slice(1).map((f) => f.name);
        const note =
            others.length === 0
                ? ''
                : ' ' +
                  files.length +
                  ' files were dropped; the page plans one table at a time, so ' +
                  others.join(', ') +
                  (others.length > 1 ? ' were' : ' was') +
                  ' not planned.';
        await planFile(files[0], note);
    }

    // Rows pasted from a spreadsheet go the way of a file; the planner knows their separator.
    const pastedName = 'the pasted rows';
    const paste = byId('planPaste');
    async function readPasted() {
        const text = paste.value;
        if (text.trim() === '') {
            say('Paste rows from a spreadsheet into the box first.');
            return;
        }
        const bytes = new TextEncoder().encode(text);
        if (!(await mayStart(pastedName, bytes.length, ''))) return;
        await readTable(pastedName, bytes.buffer, { pasted: true }, '');
    }
    byId('planPasteRead').addEventListener('click', counted(readPasted));
    // A block pasted into the empty box is read at once, once the paste has landed in it.
    paste.addEventListener('paste', () => {
        if (paste.value.trim() === '') setTimeout(counted(readPasted), 0);
    });

    planInput.addEventListener(
        'change',
        counted(() => {
            const files = Array.from(planInput.files);
            planInput.value = '';
            return planFiles(files);
        }),
    );
    // A file dropped anywhere on the page is a table to plan, not a page to open in its place:
    // the planner comes into view and says what it does with it. Text dragged into a box drops
    // as usual.
    const carriesFiles = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
    window.addEventListener('dragover', (event) => {
        if (!carriesFiles(event)) return;
        event.preventDefault();
        planner.classList.add('dropping');
    });
    window.addEventListener('dragleave', (event) => {
        // Left the page (no element entered next), not only one element of it.
        if (!event.relatedTarget) planner.classList.remove('dropping');
    });
    window.addEventListener(
        'drop',
        counted((event) => {
            planner.classList.remove('dropping');
            if (!carriesFiles(event)) return undefined;
            event.preventDefault();
            planner.scrollIntoView({ block: 'nearest' });
            return planFiles(Array.from(event.dataTransfer.files)).then(() => {
                // What the planner made of it is said there.
                if (planMessage.textContent !== '' && !planner.contains(document.activeElement)) {
                    planMessage.focus();
                }
            });
        }),
    );
    // Alt+P brings the focus to the file chooser from anywhere in the page.
    document.addEventListener('keydown', (event) => {
        if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyP') {
            event.preventDefault();
            planInput.focus();
        }
    });
})();
