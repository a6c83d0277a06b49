#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the planner and its reference model on generated inputs; demands equal bytes.

Usage: differential_test.py --write-reference DIR
       differential_test.py [--reference DIR] PLANNER_BINARY [PLANNER_OPTION ...]

Every generated file goes through both programs; standard output must agree byte
for byte and the exit status must agree. The first differing row is shown with
its input and both outputs. The generated rows must also still reach every
outcome worth comparing (each advice, status, fault and band end), so that a
change to the generator cannot quietly hollow the comparison out. The options
(such as -j 1) go to the planner only.

The reference model is slow next to the planner: --write-reference runs it once on every case
and keeps its answers in DIR, which --reference then reads, so that several comparisons (the
planner on many threads and on one) need it only once.
"""

import json
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

import case_generator as gen
import reference_planner as ref

HERE = Path(__file__).resolve().parent
REFERENCE = HERE / "reference_planner.py"
TIMEOUT_SECONDS = 60
# Copies of one generated file's rows in the long table: several thousand rows.
LONG_TABLE_REPEATS = 6


@dataclass
class Outcome:
    status: int
    stdout: bytes
    stderr: bytes


def run(command, stdin_bytes=None):
    done = subprocess.run(
        command,
        input=stdin_bytes if stdin_bytes is not None else b"",
        capture_output=True,
        timeout=TIMEOUT_SECONDS,
        check=False,
    )
    return Outcome(done.returncode, done.stdout, done.stderr)


@dataclass
class Case:
    """One input and how it is handed over: as a path, as "-", or on standard input."""

    name: str
    data: bytes
    route: str = "path"

    def args(self, path):
        return {"path": [str(path)], "dash": ["-"], "stdin": []}[self.route]

    def stdin(self):
        return self.data if self.route != "path" else None


def _show(cells):
    return "[" + ", ".join(repr(c)[1:] for c in cells) + "]"


def _records(output):
    return [cells for _, cells in ref.parse_csv(output, ref.find_separator(output) or b",")]


def _first_byte_difference(expected, got):
    at = next(
        (i for i, (a, b) in enumerate(zip(expected, got)) if a != b),
        min(len(expected), len(got)),
    )
    return (
        f"  first differing byte at offset {at}\n"
        f"  expected: {expected[max(0, at - 60) : at + 60]!r}\n"
        f"  got:      {got[max(0, at - 60) : at + 60]!r}"
    )


def compare(case, expected, got):
    """Returns (rows passed, rows failed, report of the first difference or None)."""
    inputs = []
    try:
        inputs = ref.parse_csv(case.data, ref.find_separator(case.data) or b",")
    except ref.CsvError:
        pass
    rows = max(len(inputs) - 1, 1) if expected.status == 0 else 1
    if expected.status != got.status:
        return 0, rows, (
            f"{case.name} ({case.route}): exit status {got.status}, expected {expected.status}\n"
            f"  planner stderr: {got.stderr.decode(errors='replace').strip()!r}\n"
            f"  reference stderr: {expected.stderr.decode(errors='replace').strip()!r}\n"
            f"  planner stdout starts: {got.stdout[:200]!r}"
        )
    if expected.stdout == got.stdout:
        return rows, 0, None
    try:
        got_records = _records(got.stdout)
    except ref.CsvError as problem:
        return 0, rows, (
            f"{case.name} ({case.route}): planner output is not CSV ({problem})\n"
            + _first_byte_difference(expected.stdout, got.stdout)
        )
    want_records = _records(expected.stdout)
    header = want_records[0] if want_records else []
    failed, report = 0, None
    for i in range(max(len(want_records), len(got_records))):
        want = want_records[i] if i < len(want_records) else None
        have = got_records[i] if i < len(got_records) else None
        if want == have:
            continue
        failed += 1
        if report is None:
            line, cells = inputs[i] if i < len(inputs) else (0, [])
            lines = [f"{case.name} ({case.route}): output record {i} differs (input line {line})"]
            lines.append(f"  input:    {_show(cells)}")
            lines.append(f"  expected: {_show(want) if want is not None else '(no record)'}")
            lines.append(f"  got:      {_show(have) if have is not None else '(no record)'}")
            if want is not None and have is not None:
                for name, a, b in zip(header, want, have):
                    if a != b:
                        lines.append(f"    {name!r}: expected {a!r}, got {b!r}")
            report = "\n".join(lines)
    if failed == 0:
        # Same records, other bytes: quoting or line ends differ.
        failed = 1
        report = f"{case.name} ({case.route}): same cells, other bytes\n" + _first_byte_difference(
            expected.stdout, got.stdout
        )
    return max(rows - failed, 0), failed, report


# --- what the generated rows must reach -------------------------------------------

ALL_ADVICE = {
    ref.ADVICE_NONE,
    ref.ADVICE_DECREASE_ANALYTE,
    ref.ADVICE_INCREASE_ANALYTE,
    ref.ADVICE_DECREASE_LIGAND,
    ref.ADVICE_INCREASE_LIGAND,
    ref.ADVICE_OUT_OF_RANGE,
}
ALL_ERRORS = {
    b"",
    b"zero-input",
    b"division-by-zero",
    b"overflow",
    b"invalid-operation",
    b"unknown-class",
    b"unread-text",
}
ALL_STATUSES = {None, ref.IN_BAND, ref.TOO_LOW, ref.TOO_HIGH}
FACTOR_ENDS = {4.0, 16.0, 64.0, 256.0}


def _capture_assessed(cells, header):
    """Whether the level ratio was formed: E and T both read above 0."""
    positions = ref.column_positions(header)
    try:
        return all(
            column in positions and ref.field_number(cells[positions[column]]) > 0
            for column in (b"max_signal", b"tested_capture")
        )
    except ref.ArithmeticFault:
        return False


def coverage_gaps(files):
    seen = {"advice": set(), "error": set(), "analyte": set(), "ligand": set(), "ends": set()}
    capture_texts = set()
    for _, data in files:
        _, header, rows, _ = ref.plan(data)
        for cells, result in rows:
            if result is None:  # an empty row, not planned
                continue
            seen["error"].add(result.error)
            if result.error:
                continue
            seen["advice"].add(result.advice)
            seen["analyte"].add(result.analyte_status)
            if _capture_assessed(cells, header):
                seen["ligand"].add(result.ligand_status)
            if result.suggestion_factor in FACTOR_ENDS:
                seen["ends"].add(result.suggestion_factor)
            level = result.capture_level
            capture_texts.add(level if level in (b"", b"0") else b"positive")
    wanted = {
        "advice": ALL_ADVICE,
        "error": ALL_ERRORS,
        "analyte": ALL_STATUSES,
        "ligand": ALL_STATUSES,
        "ends": FACTOR_ENDS,
    }
    gaps = [f"{key} never reached: {sorted(map(repr, want - seen[key]))}"
            for key, want in wanted.items() if want - seen[key]]
    if capture_texts != {b"", b"0", b"positive"}:
        gaps.append(f"capture levels seen only as {sorted(capture_texts)}")
    return gaps


def cases():
    data = gen.data_files()
    listed = [Case(name, content) for name, content in data]
    # The same input once more through standard input, both ways of asking for it.
    first_name, first_data = data[0]
    listed.append(Case(first_name, first_data, "stdin"))
    listed.append(Case(data[1][0], data[1][1], "dash"))
    # A table long enough to be planned in several batches side by side.
    name, content = data[1]
    header, _, body = content.partition(b"\n")
    listed.append(Case("long-" + name, header + b"\n" + body * LONG_TABLE_REPEATS))
    listed += [Case(name, content) for name, content in gen.edge_files()]
    listed += [Case(name, content) for name, content in gen.error_files()]
    return data, listed


def reference_outcome(case, path):
    return run([sys.executable, str(REFERENCE)] + case.args(path), case.stdin())


def write_reference(directory, listed):
    """Runs the reference model on every case and keeps its answers in directory."""
    directory = Path(directory)
    directory.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="bindora-ref-") as scratch:
        for index, case in enumerate(listed):
            path = Path(scratch) / f"{index:03d}-{case.name}"
            path.write_bytes(case.data)
            outcome = reference_outcome(case, path)
            (directory / f"{index:03d}.out").write_bytes(outcome.stdout)
            (directory / f"{index:03d}.err").write_bytes(outcome.stderr)
            (directory / f"{index:03d}.json").write_text(
                json.dumps({"name": case.name, "route": case.route, "status": outcome.status}))
    print(f"reference answers for {len(listed)} cases kept")
    return 0


def kept_reference(directory, index, case):
    """The reference's answer for case number index, as write_reference kept it."""
    directory = Path(directory)
    meta_file = directory / f"{index:03d}.json"
    if not meta_file.is_file():
        raise SystemExit(f"no kept reference answer {meta_file}: run --write-reference first")
    meta = json.loads(meta_file.read_text())
    if (meta["name"], meta["route"]) != (case.name, case.route):
        raise SystemExit(f"kept reference answer {index} is for {meta['name']}, not {case.name}:"
                         " the cases changed since --write-reference")
    return Outcome(meta["status"], (directory / f"{index:03d}.out").read_bytes(),
                   (directory / f"{index:03d}.err").read_bytes())


def main(argv):
    args = argv[1:]
    if len(args) == 2 and args[0] == "--write-reference":
        return write_reference(args[1], cases()[1])
    reference_dir = None
    if len(args) >= 2 and args[0] == "--reference":
        reference_dir, args = args[1], args[2:]
    if not args or args[0].startswith("--"):
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    planner = args[0]
    options = args[1:]
    if not Path(planner).is_file():
        sys.stderr.write(f"no planner binary at {planner}\n")
        return 2
    data, listed = cases()

    gaps = coverage_gaps(data)
    for gap in gaps:
        print(f"generator coverage: {gap}")

    passed = failed = 0
    first_report = None
    with tempfile.TemporaryDirectory(prefix="bindora-diff-") as scratch:
        for index, case in enumerate(listed):
            path = Path(scratch) / f"{index:03d}-{case.name}"
            path.write_bytes(case.data)
            if reference_dir is None:
                expected = reference_outcome(case, path)
            else:
                expected = kept_reference(reference_dir, index, case)
            got = run([planner] + options + case.args(path), case.stdin())
            ok, bad, report = compare(case, expected, got)
            passed += ok
            failed += bad
            if report and first_report is None:
                first_report = report
    if first_report:
        print(first_report)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and not gaps else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
