#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The developer's quick loop: builds what changed in build/ (configured as the test command
# configures it, if it is not yet), then runs the core's and the planner's tests, the page's
# module against the native core, and the page's tests in Chromium, several at a time. The
# window's tests, the other engines, the slow comparison with the planner's reference model, the
# sanitizers and the fuzzers are the test command's (scripts/test.sh), which every change must
# still pass. Arguments go to ctest, e.g.
# `scripts/quick-test.sh -R plan_table`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
source scripts/compiler-cache.sh

source scripts/test-builds.sh
[[ -f build/build.ninja ]] || step "configure" configure_build
step "build" cmake --build build -j"$(nproc)"
[[ -d tests/web/node_modules ]] ||
    step "npm packages" npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
# The page's tests mostly wait on the browser: more of them than there are cores keep the
# cores busy.
step "tests" ctest --test-dir build --no-tests=error --output-on-failure --timeout 120 \
    -L "^(quick|web_chromium)$" -j"$(($(nproc) * 2))" "$@"
