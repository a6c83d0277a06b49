#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time and memory of Bindora against the floor program, measured side by side.
#
# Usage: bash bench/startup.sh [build-dir]      (default build; configured and built if needed)
#
# The floor program (bench/startup/floor_window.cpp) is a fixed 493 x 400 Qt window with one
# label, one line edit and one button in Bindora's fonts: what the toolkit costs to show text.
# Both programs run on one private Xvfb, alternately (the order swapping every round), 15
# measured runs each after one unmeasured start of each that warms the file caches.
#
# Method: the probe (bench/startup/probe_main.cpp) watches the X server, not the program, so
# neither program carries any measuring code or switch. It subscribes to the creation of
# top-level windows on the root window, puts an X DAMAGE object on each new window as soon as
# it is created, and starts the program. The time is taken from just before the program is
# started to the first damage report on a mapped window: the moment the program's first
# painted frame reaches the server. (Qt windows have no background, so mapping alone draws
# nothing; a window that sleeps in its first paint is reported that much later.) The memory
# is VmRSS from /proc/PID/status half a second after that first paint, once the work that
# follows the first frame is over. Each figure is the median of the runs. The probe also
# notes the CPU time of the program's threads up to the first paint (from /proc schedstat).
#
# Run it on an otherwise idle machine: other processes on the same cores lengthen and scatter
# the times, and on two cores the time ratio can then move by a tenth from one run of the
# script to the next. The CPU time is the less scattered of the two.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=15
build=${1:-build-bench}
bindora=$build/app/bindora
floor=$build/bench/startup/bindora_startup_floor
probe=$build/bench/startup/bindora_startup_probe

if [[ "${2:-}" != --on-display ]]; then
    bash scripts/deps.sh test
    # The benchmarks are a part of their own, never built by the test command.
    cmake -S . -B "$build" -G Ninja -DBINDORA_BENCH=ON >/dev/null
    cmake --build "$build" -j"$(nproc)" --target bindora bindora_startup_floor bindora_startup_probe
    exec bash scripts/with-xvfb.sh bash "$0" "$build" --on-display
fi

results=$(mktemp)
trap 'rm -f "$results"' EXIT

# Each line of the probe: milliseconds to the first paint, resident KiB at the first paint and
# half a second later, CPU milliseconds of all the program's threads up to the first paint.
for round in $(seq 0 "$runs"); do
    order=(bindora floor)
    ((round % 2)) && order=(floor bindora)
    for name in "${order[@]}"; do
        program=$bindora
        [[ $name == floor ]] && program=$floor
        line=$("$probe" "$program")
        ((round > 0)) && echo "$name $line" >>"$results"
    done
done

# Medians, and Bindora's over the floor's. The CPU time, less disturbed by other processes
# than the wall-clock time, shows how much of a difference is the programs' own work.
awk -v runs="$runs" '
    function median(name, column,    values, n, i, j, t) {
        n = 0
        for (i = 1; i <= count[name]; i++) values[++n] = value[name, i, column]
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
                t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
            }
        return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
    }
    { count[$1]++; for (c = 2; c <= NF; c++) value[$1, count[$1], c] = $c }
    END {
        printf "medians of %d runs each    first paint    resident memory    CPU to first paint\n", runs
        for (k = 1; k <= 2; k++) {
            name = k == 1 ? "bindora" : "floor"
            t[name] = median(name, 2); m[name] = median(name, 4); cpu[name] = median(name, 5)
            printf "%-26s %8.1f ms %14.1f MiB %17.1f ms\n", k == 1 ? "Bindora" : "floor",
                t[name], m[name] / 1024, cpu[name]
        }
        printf "%-26s %11.3f %18.3f %20.3f\n", "ratio Bindora / floor",
            t["bindora"] / t["floor"], m["bindora"] / m["floor"], cpu["bindora"] / cpu["floor"]
    }' "$results"
