#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test (the window tests on a private X server), then prints how
# long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh

step "packages" bash scripts/deps.sh test
# The number-reading tests also run in a comma-decimal locale; without it they are skipped.
step "comma locale" bash scripts/comma-locale.sh
source scripts/compiler-cache.sh

source scripts/test-builds.sh
build() {
    configure_build
    cmake --build build -j"$(nproc)"
}
sanitized_build() {
    configure_sanitized_build
    cmake --build build-sanitize -j"$(nproc)"
}
# A test that hangs fails after five minutes instead of ctest's 25. JOBS tests at a time.
run_tests() {
    bash scripts/with-xvfb.sh ctest --test-dir "$1" --no-tests=error --output-on-failure --timeout 300 \
        -j"$2" "${@:3}"
}

# The instrumented build and its tests, then the fuzz targets. Any sanitizer finding fails its
# test. The package is checked by the first run only: what it checks is the installed tree,
# which instrumenting the programs does not change.
sanitized_and_fuzzed() {
    step "sanitized build" sanitized_build
    step "sanitized tests" run_tests build-sanitize "$(nproc)" --label-exclude packaging
    # Each fuzz target for half a minute, side by side, going on from the inputs earlier runs on
    # this machine found; a crash, hang or broken property fails it. (Beside the other tests as
    # well, they would take their cores for that time.)
    step "fuzzing" bash fuzz/run.sh 30
}
# The first build with its tests beside the instrumented build with its tests (on an X server of
# their own) and the fuzzers, from the start: each has stretches that leave a core idle (a
# browser's round trips, one long test at the end, a link), which the other fills, and the second
# is the longer. In a process group of its own, so that a first chain that stops ends it too.
mkdir -p build
second_log=build/sanitized_and_fuzzed.log
set -m
(step_times=() && trap print_step_times EXIT && sanitized_and_fuzzed) >"$second_log" 2>&1 &
second=$!
set +m
end_second_chain() {
    local status=$?
    [[ -z $second ]] || kill -- -"$second" 2>/dev/null || true
    (exit "$status")
    print_step_times
}
trap end_second_chain EXIT

step "build" build
# The page's browser driver, linter and formatter, exactly as the lock file pins them.
step "npm packages" npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
step "style" bash scripts/check-style.sh

status=0
# As many tests at a time as cores: with the second chain beside it the machine is busy
# throughout, and more browsers at once only share the cores at a cost. The window's endurance
# run is the second chain's: under the sanitizers it checks all that it checks here, and memory
# besides.
step "tests" run_tests build "$(nproc)" --exclude-regex '^Endurance\.' || status=1
# Its processes are counted when it is waited for: this step's processor time is the whole
# second chain's (its own steps are printed after it).
step "(waiting)" wait "$second" || status=1
second=
echo "== the sanitized build, its tests and the fuzz targets (kept in $second_log):" >&2
cat "$second_log"
exit "$status"
