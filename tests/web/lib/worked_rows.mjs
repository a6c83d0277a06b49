// SPDX-License-Identifier: MIT
// The worked calculations the C++ tests check, read from the JSON the build writes from them:
// one source for every edition's tests.
import { readFileSync } from 'node:fs';

import { mustExist, workedRowsPath } from './build_paths.mjs';
import { typedInputs } from './page_driver.mjs';

const data = JSON.parse(readFileSync(mustExist(workedRowsPath()), 'utf8'));

const typed = (row) =>
    typedInputs(
        row.option,
        row.inputs.slope,
        row.inputs.response,
        row.inputs.concentration,
        row.inputs.maxSignal,
        row.inputs.testedCapture,
    );

// How an output box looks after the row: judged in band, judged out of band, or as it was.
const inBand = 0;
const shownFor = (status) => (status === null ? 'start' : status === inBand ? 'normal' : 'alert');

export const workedRows = data.rows.map((row) => ({
    label: row.label,
    inputs: typed(row),
    maxConc: row.maxConc,
    captureLevel: row.captureLevel,
    maxConcShown: shownFor(row.analyteStatus),
    levelShown: shownFor(row.ligandStatus),
    advice: row.advice,
}));

export const workedRow = (label) => {
    const row = workedRows.find((r) => r.label === label);
    if (!row) throw new Error(`no worked row ${label}`);
    return row;
};

export const faultRows = data.faults.map((row) => ({
    label: row.label,
    inputs: typed(row),
    fault: row.fault,
    maxConcBeforeFault: row.maxConcBeforeFault,
}));
