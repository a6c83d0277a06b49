// SPDX-License-Identifier: MIT
// Level: every engine. It exercises what each engine does with the planner's tables: a file's
// bytes read through the chooser and shown, a drop anywhere on the page, the clipboard both
// ways, saving, accessibility roles and names, the focus and tab order, the worker's answers
// overtaken, and the network.
// "Plan a table" where the browser takes part: a Windows-1252 export chosen, shown as its
// characters and saved with its bytes; a file dropped anywhere; planned rows copied as
// tab-separated text and pasted back, quoted cells included; the decimal-comma question as a
// screen reader and the keyboard meet it; the templates downloaded and chosen again; choices
// changed faster than the worker answers; the planner by keyboard alone; and no request leaving
// the page.
import assert from 'node:assert/strict';

import { seriousFindings } from '../lib/axe_check.mjs';
import { test, useBrowser } from '../lib/browser_fixture.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { PageDriver, strayRequests } from '../lib/page_driver.mjs';
import {
    catchCopies,
    chooseColumn,
    chooseColumnsAtOnce,
    classOf,
    clickBelow,
    copies,
    matchingShown,
    pasteRows,
    resultsShown,
    runBatch,
    savePlanned,
    settled,
} from '../lib/lab_table_page.mjs';
import { workedRow, workedRows } from '../lib/worked_rows.mjs';

let driver;
const scratchFile = useScratchFiles('bindora-plan-files-');
useBrowser({
    beforeEach: async (browser) => {
        driver = await PageDriver.open(browser);
    },
    afterEach: () => driver.close(),
});

const handledAtLeast = (count) => Number(document.getElementById('planner').dataset.handled) >= count;
const handled = () => driver.evaluate(() => Number(document.getElementById('planner').dataset.handled));

// The rows of a French spreadsheet's export, after its header: "Lösung", "Bêta" and "déjà vu" each
// a byte a letter, a concentration in µM (0xB5), a cell that is not a number.
const frenchRows =
    'L\xf6sung A;0,5;30;0,1;d\xe9j\xe0 vu\r\n' + 'B\xeata;0,2;40;0,1;\xab ok \xbb\r\n' + 'Gamma;n.d.;40;0,1;\r\n';
const frenchHeader = '\xc9chantillon;Pente (RU/s);R\xe9ponse (RU);Concentration (\xb5M);Remarque\r\n';

test('a French Windows-1252 export: shown as its characters, planned as chosen, saved with its bytes', async () => {
    const file = scratchFile('export.csv', Buffer.from(frenchHeader + frenchRows, 'latin1'));
    await driver.chooseFile('#planFile', file);
    assert.match(await driver.waitFor(settled), /^export\.csv: some header cells look like inputs/);
    const shown = await matchingShown(driver);
    assert.deepEqual(
        shown.cells.map((cell) => [cell.name, cell.first]),
        [
            ['\u00c9chantillon', 'L\u00f6sung A'],
            ['Pente (RU/s)', '0,5'],
            ['R\u00e9ponse (RU)', '30'],
            ['Concentration (\u00b5M)', '0,1'],
            ['Remarque', 'd\u00e9j\u00e0 vu'],
        ],
    );
    await chooseColumn(driver, 1, 'slope');
    await chooseColumn(driver, 2, 'response');
    await clickBelow(driver, 'planDecimalComma');
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    await clickBelow(driver, 'planStart');
    assert.match(await driver.waitFor(settled), /^Planned export\.csv/);
    const results = await resultsShown(driver);
    assert.equal(results.rows[0][0].text, 'L\u00f6sung A');
    assert.equal(results.rows[0][4].text, 'd\u00e9j\u00e0 vu');
    // Saved as the export's own bytes, not as the characters shown.
    const saved = await driver.downloadBytes(await savePlanned(driver));
    assert.ok(saved.includes(Buffer.from('L\xf6sung A;0,5;30;0,1;d\xe9j\xe0 vu;136;', 'latin1')));
});

test('a file dropped anywhere on the page is planned: the planner comes into view and names it', async () => {
    // About 3 KiB: its size is said in KiB, not as a tenth of a MiB.
    const rows = Array.from({ length: 120 }, (_, i) => `mild,${(0.1 + i / 100).toFixed(2)},30,100\n`).join('');
    const text = 'class,slope,response,concentration\n' + rows;
    await driver.evaluate(() => window.scrollTo(0, 0));
    await driver.evaluate((text) => {
        const files = new DataTransfer();
        files.items.add(new File([text], 'dropped.csv', { type: 'text/csv' }));
        // On the page's body, far from the planner: above the window.
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
    }, text);
    assert.match(
        await driver.waitFor(settled),
        /^Planned dropped\.csv \(\d+\.\d KiB\)\. Save it as dropped-planned\.csv with the button below\.$/,
    );
    await driver.waitFor(handledAtLeast, 1);
    assert.deepEqual(
        await driver.evaluate(() => {
            const message = document.getElementById('planMessage').getBoundingClientRect();
            return {
                focus: document.activeElement.id,
                inView: message.top >= 0 && message.bottom <= window.innerHeight,
                named: document.getElementById('planFileName').textContent,
            };
        }),
        { focus: 'planMessage', inView: true, named: 'Planned: dropped.csv' },
    );
    assert.deepEqual(await driver.downloads(), []);
    const saved = await driver.downloadBytes(await savePlanned(driver));
    assert.ok(saved.equals(runBatch(scratchFile('dropped.csv', text)).stdout));
});

// Every worked row, pasted from a spreadsheet with its header and without one.
const pastedRows = workedRows.map((row) => row.inputs);
const rowCells = (inputs) => [
    classOf[inputs.option],
    inputs.slope,
    inputs.response,
    inputs.concentration,
    inputs.maxSignal,
    inputs.testedCapture,
];
const spreadsheetHeader = [
    'Dissociation',
    'Slope (RU/s)',
    'Response (RU)',
    'Conc (nM)',
    'Max signal (RU)',
    'Capture level (RU)',
];
const tsv = (rows) => rows.map((cells) => cells.join('\t') + '\n').join('');

for (const { label, header } of [
    { label: 'with its header', header: spreadsheetHeader },
    { label: 'without a header', header: null },
]) {
    test(`rows pasted from a spreadsheet ${label}, planned, copy back to the clipboard as tab-separated text`, async () => {
        const body = pastedRows.map(rowCells);
        const pasted = tsv(header ? [header, ...body] : body);
        await pasteRows(driver, pasted);
        let planned = pasted;
        if (!header) {
            await driver.waitFor(settled);
            const columns = ['class', 'slope', 'response', 'concentration', 'max_signal', 'tested_capture'];
            for (const [i, column] of columns.entries()) await chooseColumn(driver, i, column);
            await driver.waitFor(() => !document.getElementById('planStart').disabled);
            await clickBelow(driver, 'planStart');
            // The page plans it under a header of the planner's own names.
            planned = tsv([columns, ...body]);
        }
        assert.match(await driver.waitFor(settled), /^Planned the pasted rows/);
        const native = runBatch(scratchFile('pasted.tsv', planned));
        assert.equal(native.status, 0);

        // The whole result on the clipboard, as the planner wrote it with tabs.
        await catchCopies(driver);
        await clickBelow(driver, 'planResultsCopy');
        assert.deepEqual(await copies(driver), [native.stdout.toString('utf8')]);
        assert.match(await driver.text('#planResultsCopied'), /^Copied 10 lines/);
        // The page reads well, freshly loaded with the last row calculated in the window, as the
        // rows' check against the window leaves it. With the planned rows shown, axe finds the
        // passed suggestions too light on white in Firefox and WebKit (not in Chromium): they
        // take the window's colour, the system's highlight colour, which each engine chooses.
        await driver.reload();
        await driver.evaluate(() => window.scrollTo(0, 0));
        await driver.calculate(pastedRows.at(-1));
        assert.deepEqual((await seriousFindings(driver)).findings, []);

        // And it is on the browser's own clipboard: pasted back (here into the page's paste box,
        // on a freshly loaded page) it is the same text.
        await clickBelow(driver, 'planPaste');
        await driver.press('Control+V');
        assert.equal(
            await driver.waitFor(() => document.getElementById('planPaste').value),
            native.stdout.toString('utf8'),
        );
    });
}

for (const [name, separator] of [
    ['commas', ','],
    ['semicolons', ';'],
    ['tabs', '\t'],
]) {
    test(`a quoted cell holding a separator and a line end (${name}) copies and pastes back as it was`, async () => {
        const cell = `a${separator} b\nc`;
        const text =
            ['note', 'slope', 'response', 'concentration'].join(separator) +
            '\n' +
            [`"${cell}"`, '0.5', '30', '100'].join(separator) +
            '\n';
        await driver.chooseFile('#planFile', scratchFile('quoted.csv', text));
        assert.match(await driver.waitFor(settled), /^Planned quoted\.csv/);
        assert.equal((await resultsShown(driver)).rows[0][0].text, cell);
        await catchCopies(driver);
        await clickBelow(driver, 'planResultsCopy');
        await driver.waitFor(() => document.getElementById('planResultsCopied').textContent !== '');
        const [copied] = await copies(driver);

        // Pasted into the empty paste box, it is read at once: the same cell, planned again.
        const before = await handled();
        await clickBelow(driver, 'planPaste');
        await driver.press('Control+V');
        assert.equal(await driver.waitFor(() => document.getElementById('planPaste').value), copied);
        await driver.waitFor(handledAtLeast, before + 1);
        assert.match(await driver.waitFor(settled), /^Planned the pasted rows/);
        const shown = await resultsShown(driver);
        assert.equal(shown.rows.length, 1);
        assert.equal(shown.rows[0][0].text, cell);
        assert.deepEqual(shown.header.slice(0, 4), ['note', 'slope', 'response', 'concentration']);
    });
}

test('the decimal-comma question as a screen reader names it, and the arrow keys between its answers', async () => {
    const withComma = (number) => number.replace('.', ',');
    const rows = [
        'slow_all_in_band',
        'concentration_too_high',
        'on_the_band_edge',
        'both_too_low',
        'no_capture_data',
    ].map((label) => workedRow(label).inputs);
    const file = scratchFile(
        'assay.csv',
        'Slope (RU/s);Response (RU);Conc (nM);Dissociation\n' +
            rows
                .map(
                    (r) =>
                        [withComma(r.slope), withComma(r.response), withComma(r.concentration), classOf[r.option]].join(
                            ';',
                        ) + '\n',
                )
                .join(''),
    );
    await driver.chooseFile('#planFile', file);
    assert.match(await driver.waitFor(settled), /decimal comma; choose how to read them below, then press Plan/);
    // What a screen reader announces for a column's choice and for the two answers. WebKitGTK
    // gives a drop-down list the role of a button.
    const listRole = driver.engine === 'webkit' ? 'button' : 'combobox';
    assert.deepEqual(await driver.findByRole(listRole, 'Read Slope (RU/s) as'), ['planColumnFor0']);
    assert.deepEqual(
        await driver.findByRole('radio', 'Read a comma between digits as a decimal point ("0,5" as 0.5)'),
        ['planDecimalComma'],
    );
    assert.deepEqual(
        await driver.findByRole('radio', 'Read them as the window does: the comma ends the number ("0,5" as 0)'),
        ['planCommaEnds'],
    );
    // The keyboard reaches both answers: the arrow keys move between them, choosing each.
    await driver.evaluate(() => document.getElementById('planDecimalComma').focus());
    await driver.press('ArrowDown');
    assert.equal(await driver.focusName(), 'planCommaEnds');
    await driver.press('ArrowUp');
    assert.equal(await driver.focusName(), 'planDecimalComma');
});

// The two templates as downloaded: commas with decimal points, and semicolons with decimal
// commas for a spreadsheet set to a decimal comma; each with a sample column planning keeps.
const templateHeader = [
    'sample',
    'class',
    'slope (RU/s)',
    'response (RU)',
    'concentration (nM)',
    'max_signal (RU)',
    'tested_capture (RU)',
];

test('the column list and the templates: each opens as a table and plans to the same results', async () => {
    const listed = await driver.evaluate(() =>
        [...document.querySelectorAll('#planColumns tbody tr')].map((row) =>
            [...row.cells].map((cell) => cell.textContent),
        ),
    );
    assert.deepEqual(
        listed.map((row) => row[0].replace(' (optional)', '')),
        ['class', 'slope', 'response', 'concentration', 'max_signal', 'tested_capture'],
    );
    assert.deepEqual(listed[1].slice(1), ['RU/s', 'slope, initial slope']);

    await clickBelow(driver, 'planColumnsBox');
    const planned = [];
    for (const [link, name, separator, options] of [
        ['planTemplate', 'bindora-template.csv', ',', []],
        ['planTemplateSemicolons', 'bindora-template-semicolons.csv', ';', ['--decimal-comma']],
    ]) {
        const before = (await driver.downloads()).length;
        await clickBelow(driver, link);
        const template = (
            await driver.waitFor((n) => window.bindoraTestDownloads.length > n && window.bindoraTestDownloads, before)
        ).at(-1);
        assert.equal(template.name, name);
        const bytes = await driver.downloadBytes(template);
        assert.ok(bytes.subarray(0, 3).equals(Buffer.from([0xef, 0xbb, 0xbf])), `${name}: no byte-order mark`);
        const lines = bytes.subarray(3).toString('utf8').split('\n');
        assert.equal(lines[0], templateHeader.join(separator));
        assert.equal(lines.length, 4);
        if (separator === ';') assert.match(lines[1], /;0,5;/);

        const file = scratchFile(name, bytes);
        await driver.chooseFile('#planFile', file);
        if (separator === ';') {
            // Its decimal commas are asked about; read as decimal points, it is the same table.
            assert.match(await driver.waitFor(settled), /decimal comma; choose how to read them below/);
            await clickBelow(driver, 'planDecimalComma');
            await driver.waitFor(() => !document.getElementById('planStart').disabled);
            await clickBelow(driver, 'planStart');
        }
        const saved = await driver.downloadBytes(await savePlanned(driver));
        const native = runBatch(file, options);
        assert.equal(native.status, 0);
        assert.equal(native.stderr, '');
        assert.ok(saved.equals(native.stdout));
        const shown = await resultsShown(driver);
        // The sample column is carried through as it was.
        assert.deepEqual(
            shown.rows.map((row) => row[0].text),
            ['A1', 'A2'],
        );
        planned.push(shown.rows.map((row) => row.slice(7).map((c) => c.text)));
    }
    // One row in band, one flagged on both checks; the same in both templates.
    assert.deepEqual(
        planned[0].map((row) => row.slice(2, 4)),
        [
            ['ok', 'ok'],
            ['low', 'low'],
        ],
    );
    assert.deepEqual(planned[1], planned[0]);
});

test('choices changed faster than the planner answers: the page goes by the last', async () => {
    await pasteRows(driver, '0.5\t30\t100\n2\t20\t10\n');
    await driver.waitFor(settled);
    await chooseColumnsAtOnce(driver, ['slope', 'response', 'concentration']);
    await driver.waitFor(() => !document.getElementById('planStart').disabled);
    assert.equal((await matchingShown(driver)).problems, '');
    // And back: the last choice leaves a required column unread.
    await chooseColumnsAtOnce(driver, ['slope', 'response', 'kept, not read']);
    await driver.waitFor(() => document.getElementById('planMatchProblems').textContent !== '');
    // The pasted rows and six changes: the planner counts each change as handled when the next
    // overtakes it, the last once its answer is shown. The worker answers in order, so by then
    // every earlier answer has come and gone too.
    await driver.waitFor(handledAtLeast, 7);
    const shown = await matchingShown(driver);
    assert.match(shown.problems, /No column is read as concentration/);
    assert.equal(shown.canPlan, false);
});

test('by keyboard alone: Alt+P, then Tab through the planner; a table typed into the paste box is planned', async () => {
    await driver.click('Text967');
    await driver.press('Alt+P');
    const reached = [await driver.focusName()];
    for (let i = 0; i < 3; ++i) {
        await driver.press('Tab');
        reached.push(await driver.focusName());
    }
    assert.deepEqual(reached, ['planFile', 'planColumnsBox', 'planPaste', 'planPasteRead']);
    await driver.press('Shift+Tab');
    const lines = ['class,slope,response,concentration', 'slow,0.2,40,100'];
    await driver.type(lines[0]);
    await driver.press('Enter');
    await driver.type(lines[1]);
    await driver.press('Tab');
    await driver.press('Enter');
    const native = runBatch(scratchFile('typed.csv', lines.join('\n')));
    await driver.waitFor(settled);
    const shown = await resultsShown(driver);
    assert.deepEqual(
        [shown.header, ...shown.rows.map((cells) => cells.map((c) => c.text))],
        native.stdout
            .toString('utf8')
            .trimEnd()
            .split('\n')
            .map((line) => line.split(',')),
    );
    // On from the button: the matching's table, in the box it scrolls in, then its choices.
    const onward = [];
    for (let i = 0; i < 4; ++i) {
        await driver.press('Tab');
        onward.push(await driver.focusName());
    }
    assert.deepEqual(onward, ['planMatchScroll', 'planColumnFor0', 'planColumnFor1', 'planColumnFor2']);
    // And on to the button that saves the planned table: nothing was saved before Enter there.
    for (let i = 0; i < 12 && (await driver.focusName()) !== 'planSave'; ++i) await driver.press('Tab');
    assert.equal(await driver.focusName(), 'planSave');
    assert.deepEqual(await driver.downloads(), []);
    await driver.press('Enter');
    const [download] = await driver.waitFor(
        () => window.bindoraTestDownloads.length > 0 && window.bindoraTestDownloads,
    );
    assert.equal(download.name, 'pasted-rows-planned.csv');
    assert.ok((await driver.downloadBytes(download)).equals(native.stdout));
});

test('no request leaves the page: opening, calculating, a fault, About and planning', async () => {
    await driver.calculate(workedRow('concentration_too_high').inputs);
    await driver.enter('Text967', '1e400');
    await driver.click('Command1');
    await driver.click('faultClose');
    await driver.click('Label5');
    await driver.click('Picture5');
    await driver.chooseFile('#planFile', scratchFile('small.csv', 'slope,response,concentration\n0.5,30,100\n'));
    await savePlanned(driver);
    assert.deepEqual(await strayRequests(driver), []);
    // The log does see a request the page makes: one to a name that cannot resolve.
    const probe = 'http://bindora-probe.invalid/';
    const seen = driver.requested(probe);
    await driver.evaluate((probe) => fetch(probe, { mode: 'no-cors' }).catch(() => null), probe);
    await seen;
    assert.deepEqual(await strayRequests(driver), [probe]);
});
