// SPDX-License-Identifier: MIT
// Level: node. It asserts how the planner reads a column in the unit its choice names and the
// refusals it words, answers of the page's worker on the same WebAssembly in every engine.
// A column is read only in the unit its choice names: the header's unit picks the entry, and
// every choice the page can send (another column's, the column's own, the refusal's remedy, rows
// pasted without a header, a planned table read again) plans the same results as the rows typed
// in nM, or is refused with what to do.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { runBatch } from '../lib/lab_table_page.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { readTable } from '../lib/table_worker.mjs';
import { results, rows } from '../lib/unit_rows.mjs';

const scratchFile = useScratchFiles('bindora-table-units-');

let nanomolarResults = null;
function expected() {
    if (!nanomolarResults) {
        const native = runBatch(
            scratchFile('nanomolar.csv', 'Class;Slope (RU/s);Response (RU);Conc (nM);Note\n' + rows(0)),
        );
        assert.equal(native.status, 0);
        nanomolarResults = results(native.stdout);
    }
    return nanomolarResults;
}

// The words of the entry each cell is read as, as its list shows it.
function chosenWords(table, answer) {
    const { matching } = answer;
    return matching.choice.map((choice) =>
        choice === matching.notUsed.column
            ? matching.notUsed.heading
            : table.described.columnChoices.find((entry) => entry.choice === choice).words,
    );
}
const problemsOf = (answer) => answer.described.problems.map((problem) => problem.message).join(' ');
const invalidCells = (answer) => answer.described.problems.flatMap((problem) => problem.cells);
const planned = async (table) => table.bytes(await table.plan());

// Each unit as a header writes it, the entry that reads it, and where its point moves from nM.
const units = [
    { written: 'pM', entry: 'concentration (pM)', places: -3 },
    { written: '\u00B5mol/L', entry: 'concentration (\u00B5M)', places: 3 },
    { written: 'uM', entry: 'concentration (\u00B5M)', places: 3 },
    { written: 'mmol/L', entry: 'concentration (mM)', places: 6 },
    { written: 'M', entry: 'concentration (M)', places: 9 },
];

for (const { written, entry, places } of units) {
    test(`a concentration in ${written}: the header, another choice, the remedy and planning again read it in ${written}`, async () => {
        const want = expected();
        // An unclaimed input waits for the user's choice; choosing it must not undo the unit.
        const text = `Class;Slope (RU/s);Response (RU);Conc (${written});Rmax (RU)\n` + rows(places);
        const table = await readTable(text);
        assert.equal(chosenWords(table, table.described)[3], entry);
        await table.choose(4, 'kept, not read');
        const once = await planned(table);
        assert.deepEqual(results(once), want, 'header and another choice');

        // The box's own unit chosen against the header: refused with the remedy, which plans.
        const again = await readTable(text);
        await again.choose(4, 'kept, not read');
        const refused = await again.choose(3, 'concentration (nM)');
        assert.notEqual(refused.described.status, again.status.planned);
        assert.ok(invalidCells(refused).includes(3));
        assert.ok(
            problemsOf(refused).includes(`but its column is chosen as concentration (nM): choose ${entry} for it`),
            problemsOf(refused),
        );
        const remedied = await again.choose(3, entry);
        assert.deepEqual(remedied.described.problems, []);
        assert.deepEqual(results(await planned(again)), want, 'remedy');

        // The planned table read again plans to the same bytes.
        const plannedAgain = await readTable(once);
        await plannedAgain.choose(4, 'kept, not read');
        assert.ok((await planned(plannedAgain)).equals(once), 'planned again');
    });

    test(`a concentration in ${written} under a header without a unit, and pasted without a header, reads as chosen`, async () => {
        const want = expected();
        // The first choice is the box's unit, then the column's: the last one counts.
        const table = await readTable('Class;Slope (RU/s);Response (RU);Konz.;Note\n' + rows(places));
        await table.choose(3, 'concentration (nM)');
        await table.choose(3, entry);
        assert.deepEqual(results(await planned(table)), want, 'changed choice');

        const pasted = await readTable(rows(places, '\t'), { pasted: true });
        for (const [cell, words] of [
            'class (optional, mild when absent)',
            'slope (RU/s)',
            'response (RU)',
            entry,
        ].entries()) {
            await pasted.choose(cell, words);
        }
        assert.deepEqual(results(await planned(pasted)), want, 'pasted');
    });
}

for (const [header, cell, entries, says] of [
    [
        'Conc (ng/mL)',
        3,
        ['concentration (nM)', 'concentration (\u00B5M)'],
        /in which the planner cannot read concentration exactly: it reads concentration in pM, nM, µM, mM or M; convert the column to one of them and write it in its header\./,
    ],
    ['Slope (RU/min)', 1, ['slope (RU/s)'], /convert the column to RU\/s and write that unit in its header\./],
]) {
    test(`a unit that cannot be read exactly (${header}) is refused naming the cell, whatever is chosen for it`, async () => {
        const names = ['Class', 'Slope (RU/s)', 'Response (RU)', 'Conc (nM)', 'Note'];
        names[cell] = header;
        const table = await readTable(names.join(';') + '\n' + rows(0));
        const first = table.described;
        assert.match(problemsOf(first), says);
        assert.match(
            problemsOf(first),
            new RegExp(`^The header cell "${header.replace(/[()/]/g, '\\$&')}" gives the unit`),
        );
        assert.equal(chosenWords(table, first)[cell], 'kept, not read');
        assert.ok(invalidCells(first).includes(cell));
        for (const words of entries) {
            const again = await table.choose(cell, words);
            assert.match(problemsOf(again), says, words);
            assert.ok(invalidCells(again).includes(cell), words);
        }
    });
}
