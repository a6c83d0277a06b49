#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times bindora-batch against the floor program on the same generated table.

Usage: bench/planner_vs_floor.py [--build DIR] [--rows N ...] [--runs N] [--jobs N]

Rebuilds both programs first, then for each table size generates one table (every class,
a third of the rows without capture data) and runs the two programs alternately, each
pair in swapped order the next time. Prints the medians of wall time and peak resident
memory, and the medians of the per-pair ratios planner / floor. Output goes to /dev/null;
one extra run of each checks that both wrote the same bytes.
"""

import argparse
import hashlib
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TARGETS = ("bindora-batch", "bindora_planner_floor")

# Every class, capture data on two rows in three (shared with bench/web/planner_speed.sh).
GENERATOR = ROOT / "bench" / "varied_table.awk"


def rebuild(build):
    # The benchmarks are a part of their own, never built by the test command.
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DBINDORA_BENCH=ON"],
                   check=True, stdout=subprocess.DEVNULL)
    done = subprocess.run(["cmake", "--build", str(build), "--target", *TARGETS],
                          stdout=subprocess.DEVNULL, check=False)
    if done.returncode != 0:
        sys.exit(f"cannot build {' and '.join(TARGETS)} in {build}: the floor program needs "
                 "a build configured with -DBINDORA_BENCH=ON")


def run_once(command):
    """Wall seconds and peak resident memory in MiB of one run, output discarded.

    GNU time reports the memory: a child forked straight from Python would start its peak
    from Python's own resident size.
    """
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *command], stdout=sink,
                       check=True)
        wall = time.perf_counter() - start
        return wall, int(report.read().split()[-1]) / 1024


def digest(command):
    hasher = hashlib.sha256()
    with subprocess.Popen(command, stdout=subprocess.PIPE) as child:
        for block in iter(lambda: child.stdout.read(1 << 20), b""):
            hasher.update(block)
    if child.returncode != 0:
        sys.exit(f"{command[0]} failed")
    return hasher.hexdigest()


def measure(planner, floor, runs):
    pairs = []
    for i in range(runs):
        order = [planner, floor] if i % 2 == 0 else [floor, planner]
        results = {tuple(cmd): run_once(cmd) for cmd in order}
        pairs.append((results[tuple(planner)], results[tuple(floor)]))
    return pairs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build-bench"))
    parser.add_argument("--rows", type=int, nargs="+", default=[10**5, 10**6, 10**7])
    parser.add_argument("--runs", type=int, default=5, help="pairs per size")
    parser.add_argument("--jobs", type=int, help="bindora-batch -j (default: its own)")
    args = parser.parse_args()

    build = Path(args.build)
    rebuild(build)
    planner = [str(build / "app/bindora-batch")]
    if args.jobs:
        planner += ["-j", str(args.jobs)]
    floor = [str(build / "bench/bindora_planner_floor")]

    print(f"{os.cpu_count()} processors, load average {os.getloadavg()[0]:.2f}")
    print(f"{'rows':>10} {'planner s':>10} {'floor s':>8} {'wall ratio':>10} "
          f"{'planner MiB':>11} {'floor MiB':>9} {'memory ratio':>12}  same output")
    with tempfile.TemporaryDirectory(prefix="bindora-bench-") as scratch:
        for rows in args.rows:
            table = Path(scratch) / f"table-{rows}.csv"
            with open(table, "wb") as out:
                subprocess.run(["awk", "-v", f"rows={rows}", "-f", str(GENERATOR)], stdout=out, check=True)
            same = digest(planner + [str(table)]) == digest(floor + [str(table)])
            pairs = measure(planner + [str(table)], floor + [str(table)], args.runs)
            med = statistics.median
            print(f"{rows:>10} {med(p[0] for p, _ in pairs):>10.3f} "
                  f"{med(f[0] for _, f in pairs):>8.3f} "
                  f"{med(p[0] / f[0] for p, f in pairs):>10.2f} "
                  f"{med(p[1] for p, _ in pairs):>11.1f} {med(f[1] for _, f in pairs):>9.1f} "
                  f"{med(p[1] / f[1] for p, f in pairs):>12.2f}  {'yes' if same else 'NO'}")
            table.unlink()


if __name__ == "__main__":
    main()
