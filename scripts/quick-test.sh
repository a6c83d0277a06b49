#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The developer's quick loop: builds what changed in build/ (configured as the test command
# configures it, if it is not yet), then runs, several at a time, the C++ tests (the core, the
# planner, the plan, the pictures, and the window's on a private X server), the page's tests that
# need no browser, and the page's files of one area in Chromium: by default the user flows
# alone. Left to the test command (scripts/test.sh), which every change must still pass: the
# other engines, the comparison with the planner's reference model, the window's endurance run
# and its placement under a window manager (a server and a manager of its own, which a loaded
# machine can keep from answering in time), the package, the sanitizers and the fuzzers.
#
#   scripts/quick-test.sh [--area AREA | --files REGEX] [ctest arguments...]
#
# AREA is one of the names in `areas` below (flows by default); REGEX chooses the browser files by
# name instead (`--files '^plan_day$'`). Other arguments go to ctest, after the loop's own.
set -euo pipefail
cd "$(dirname "$0")/.."

# The page's browser files by area, as a pattern of their names (chromium/ and all_engines/,
# without .test.mjs): a file added or split under a name of its area is taken in as it is.
declare -A areas=(
    [flows]='^user_flows$'
    [table]='^(plan_(table|lab|manners|series|units|words|encodings|large|files)|user_flows)[a-z0-9_]*$'
    [plan]='^(plan_(bench|day|judgement)|print_contrast|user_flows)[a-z0-9_]*$'
    [window]='^(calculation|readable|keyboard|layout|pictures|start_state|welcome|narrow_view|core_start|screen_reader|window_dialogs|user_flows)[a-z0-9_]*$'
    [all]='.'
)
area=flows
files=
ctest_arguments=()
while (($#)); do
    case $1 in
        --area) area=${2:-}; shift 2 || shift ;;
        --area=*) area=${1#--area=}; shift ;;
        --files) files=${2:-}; shift 2 || shift ;;
        --files=*) files=${1#--files=}; shift ;;
        *) ctest_arguments+=("$1"); shift ;;
    esac
done
if [[ -z ${areas[$area]+set} ]]; then
    echo "quick-test.sh: no area \"$area\"; the areas are: ${!areas[*]}" >&2
    exit 2
fi
# lib/run_level.mjs runs the files of a level that this matches.
export BINDORA_WEB_FILES=${files:-${areas[$area]}}

source scripts/steps.sh
source scripts/compiler-cache.sh
source scripts/test-builds.sh
[[ -f build/build.ninja ]] || step "configure" configure_build
step "build" cmake --build build -j"$(nproc)"
# The shipped page follows the page the build wrote (commit it with the change; the test command,
# from a fresh clone, finds it if it was not).
step "shipped page" cmake --build build --target bindora_dist_page
[[ -d tests/web/node_modules ]] ||
    step "npm packages" npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

# One ctest run, so that the browser's waiting overlaps the C++ tests: every test but the
# packaging ones, the reference comparisons, the endurance run, the other engines and a browser
# level with no file chosen.
left_out='^(reference_|planner_matches_reference|Endurance\.|window_manager\.)|_(firefox|webkit)$'
declare -A level_tests=([chromium]=web_chromium_level [all_engines]=web_every_engine_chromium)
for level in "${!level_tests[@]}"; do
    chosen=0
    for path in tests/web/"$level"/*.test.mjs; do
        file=$(basename "$path" .test.mjs)
        [[ $file =~ $BINDORA_WEB_FILES ]] && chosen=1
        # A file in no area but "all" would be run by no other: said, so that its area is given above.
        [[ $file =~ ${areas[flows]}|${areas[table]}|${areas[plan]}|${areas[window]} ]] ||
            echo "quick-test.sh: $file is in no area but \"all\"" >&2
    done
    ((chosen)) || left_out+="|^${level_tests[$level]}\$"
done
# The page's files mostly wait on the browser: more tests than cores keep the cores busy.
step "tests" bash scripts/with-xvfb.sh ctest --test-dir build --no-tests=error --output-on-failure \
    --timeout 120 -LE packaging -E "$left_out" -j"$(($(nproc) * 2))" "${ctest_arguments[@]}"
