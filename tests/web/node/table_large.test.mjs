// SPDX-License-Identifier: MIT
// Level: node. It asserts what the planner's worker answers for a million rows (their count, the
// rows to show, no text to copy, the planned bytes), the same WebAssembly and script in every
// engine; planning them off the page's thread, with progress, is the engines' (all_engines/
// plan_large.test.mjs).
// A million rows as the page's worker plans them, without a browser: all counted, the first 200
// to show, too large to copy, and the bytes bindora-batch writes.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { runNativePlanner } from '../lib/native_planner.mjs';
import { useScratchFiles } from '../lib/scratch_files.mjs';
import { largeTable } from '../lib/seeded_rows.mjs';
import { readTable } from '../lib/table_worker.mjs';

const scratchFile = useScratchFiles('bindora-table-large-');

test('a million rows: all counted, the first 200 to show, too large to copy, the bytes bindora-batch writes', async () => {
    const text = largeTable(1000000);
    const table = await readTable(text);
    const planned = await table.plan();
    const bytes = await table.bytes(planned);
    // The planner's count of the rows comes first: all of them, not only those shown.
    assert.match(planned.summary.note, /^\d+ rows planned(, \d+ not planned: .*)?\.$/);
    const counted = /^(\d+) rows planned(?:, (\d+) not planned)?/.exec(planned.summary.note);
    assert.equal(Number(counted[1]) + Number(counted[2] || 0), 1000000);
    assert.equal(planned.summary.planned + planned.summary.unplanned, 1000000);
    // The header and 200 rows to show, every record counted; the saved file is the way to them.
    assert.deepEqual({ shown: planned.rows.length, count: planned.count }, { shown: 201, count: 1000001 });
    assert.equal(planned.tsv, null);
    const native = runNativePlanner(scratchFile('panel.csv', text));
    assert.equal(native.status, 0);
    assert.ok(bytes.equals(native.stdout), "the planned million rows differ from bindora-batch's");
});
