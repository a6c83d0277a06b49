#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang and runs each for a bounded time (seconds, default 60), all
# side by side, so the run takes that long whatever the number of targets (or only the targets
# named after the time, e.g. `fuzz/run.sh 600 planner`); each starts from its
# seed corpus and whatever earlier runs on this machine found, kept in the cache folder beside
# the compiler's cache (outside the clone, so a run from a fresh clone goes on where the last
# one stopped instead of starting again from the seeds). Prints each target's
# number of executions; a crash, a hang, a sanitizer finding or a broken property
# fails the run and leaves the input under build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=build-fuzz
targets=(field_number calculate planner)
if (($# > 1)); then targets=("${@:2}"); fi
# One input running this long is a hang.
input_timeout=10
corpus=${BINDORA_FUZZ_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/bindora/fuzz-corpus}

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

# A target's own dictionary if it has one, else the field texts'.
dictionary() {
    if [[ -f fuzz/$1.dict ]]; then echo "fuzz/$1.dict"; else echo fuzz/field.dict; fi
}

pids=()
for target in "${targets[@]}"; do
    mkdir -p "$corpus/$target" "$build/artifacts/$target"
    "$build/${target}_fuzz" -max_total_time="$seconds" -timeout="$input_timeout" \
        -print_final_stats=1 -dict="$(dictionary "$target")" \
        -artifact_prefix="$build/artifacts/$target/" \
        "$corpus/$target" "fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log="$build/$target.log"
    if ! wait "${pids[$i]}"; then
        status=1
        echo "fuzz target $target found a fault:" >&2
        grep -v -e '^#[0-9]' "$log" | tail -n 60 >&2
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz target $target: ${runs:-no} executions in $seconds s"
done
exit "$status"
