#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times bindora-batch on a generated table of ROWS rows (default 1,000,000) against a plain
# awk pass-through of the same file, alternating runs, and prints the median ratio.
# Usage: bench/planner_vs_awk.sh [BUILD_DIR] [ROWS] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rows=${2:-1000000}
runs=${3:-5}
planner="$build/tools/planner/bindora-batch"
[[ -x $planner ]] || cmake --build "$build" --target bindora-batch >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
table="$work/table.csv"

# A realistic mix: every class, capture data on and off, a few odd texts.
awk -v rows="$rows" 'BEGIN {
    srand(7)
    split("slow mild fast wink", classes, " ")
    print "class,slope,response,concentration,max_signal,tested_capture"
    for (i = 0; i < rows; i++) {
        capture = (i % 3 == 0) ? "," : sprintf("%d,%d", 50 + int(rand() * 200), 100 + int(rand() * 400))
        printf "%s,%.3f,%.1f,%d,%s\n", classes[i % 4 + 1], 0.05 + rand() * 2, 5 + rand() * 100, 1 + int(rand() * 500), capture
    }
}' > "$table"

seconds() { # command... -> elapsed seconds of one run, output discarded
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

planner_times=() awk_times=()
for _ in $(seq "$runs"); do
    planner_times+=("$(seconds "$planner" "$table")")
    awk_times+=("$(seconds awk -F, '{print $0",a,b,c,d,e,f"}' "$table")")
done
planner_median=$(printf '%s\n' "${planner_times[@]}" | median)
awk_median=$(printf '%s\n' "${awk_times[@]}" | median)
printf 'rows %d, %d runs each: bindora-batch %.3f s, awk %.3f s, ratio %.2f\n' \
    "$rows" "$runs" "$planner_median" "$awk_median" "$(awk -v p="$planner_median" -v a="$awk_median" 'BEGIN { print p / a }')"
