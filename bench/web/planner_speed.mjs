// SPDX-License-Identifier: MIT
// The page's planner (the WebAssembly module in node, as the page's worker runs it) against
// bindora-batch on one thread, on the same table, in alternating runs.
//
//   node bench/web/planner_speed.mjs MODULE_JS BINDORA_BATCH TABLE [RUNS]
//
// The native figure is the whole process (start, reading the file, planning, writing to
// /dev/null); the page's is planTableInPieces from the table's bytes in memory to its output
// pieces, as the page's worker runs it once the file is read, without loading the module.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { openSync, closeSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [modulePath, batch, table, runsArgument] = process.argv.slice(2);
if (!table) {
    console.error('usage: node planner_speed.mjs MODULE_JS BINDORA_BATCH TABLE [RUNS]');
    process.exit(2);
}
const runs = Number(runsArgument ?? 7);
const core = await createRequire(import.meta.url)(path.resolve(modulePath))();
const ready = await (core.ready ?? core);
const bytes = new Uint8Array(readFileSync(table));

function planInPage() {
    const pieces = [];
    const start = performance.now();
    const result = ready.planTableInPieces(
        bytes,
        (piece) => pieces.push(piece),
        () => {},
    );
    const seconds = (performance.now() - start) / 1000;
    if (result.status !== 0) throw new Error(`the page's planner refused the table: ${result.message}`);
    return { seconds, pieces };
}

function planNative() {
    const sink = openSync('/dev/null', 'w');
    const start = performance.now();
    const done = spawnSync(batch, ['-j', '1', table], { stdio: ['ignore', sink, 'inherit'] });
    const seconds = (performance.now() - start) / 1000;
    closeSync(sink);
    if (done.status !== 0) throw new Error(`bindora-batch exited with ${done.status}`);
    return seconds;
}

const digest = (chunks) => chunks.reduce((h, c) => h.update(c), createHash('sha256')).digest('hex');
const native = spawnSync(batch, ['-j', '1', table], { maxBuffer: 4 * bytes.length + (64 << 20) });
const same = digest([native.stdout]) === digest(planInPage().pieces);

const page = [];
const nativeTimes = [];
const ratios = [];
for (let i = 0; i < runs; ++i) {
    let p;
    let n;
    if (i % 2 === 0) {
        p = planInPage().seconds;
        n = planNative();
    } else {
        n = planNative();
        p = planInPage().seconds;
    }
    page.push(p);
    nativeTimes.push(n);
    ratios.push(p / n);
}
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const rows = bytes.reduce((count, byte) => count + (byte === 10), 0) - 1;
console.log(
    `${os.cpus().length} processors, load average ${os.loadavg()[0].toFixed(2)}; ` +
        `${rows} rows, ${(bytes.length / 1048576).toFixed(1)} MiB; ${runs} runs each`,
);
console.log(`page planner     ${median(page).toFixed(3)} s  (min ${Math.min(...page).toFixed(3)})`);
console.log(`bindora-batch -j 1 ${median(nativeTimes).toFixed(3)} s  (min ${Math.min(...nativeTimes).toFixed(3)})`);
console.log(`ratio (median of pairs) ${median(ratios).toFixed(2)}; same output: ${same ? 'yes' : 'NO'}`);
