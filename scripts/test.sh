#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test (the window tests on a private X server).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test
# The number-reading tests also run in a comma-decimal locale; without it they are skipped.
bash scripts/comma-locale.sh
# Every part on, whatever an earlier configure of this directory chose.
cmake -S . -B build -G Ninja -DBINDORA_UI=ON -DBINDORA_TESTS=ON -DBINDORA_BENCH=ON \
    -DBINDORA_WEB=ON -DBINDORA_SANITIZE=OFF -DBINDORA_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
# The page's browser driver, exactly as the lock file pins it.
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >/dev/null
# A test that hangs fails after five minutes instead of ctest's 25.
bash scripts/with-xvfb.sh ctest --test-dir build --no-tests=error --output-on-failure --timeout 300 -j"$(nproc)"

# The same suite with AddressSanitizer and UndefinedBehaviorSanitizer: any finding fails its test.
# Warnings are the first build's business (g++ warns falsely more often on instrumented code and
# advises against -Werror there), and the benchmarks have nothing to add here.
cmake -S . -B build-sanitize -G Ninja -DBINDORA_UI=ON -DBINDORA_TESTS=ON -DBINDORA_SANITIZE=ON \
    -DBINDORA_BENCH=OFF -DBINDORA_WEB=OFF >/dev/null
cmake --build build-sanitize -j"$(nproc)"
# A test that hangs under the sanitizers fails after five minutes instead of ctest's 25.
bash scripts/with-xvfb.sh ctest --test-dir build-sanitize --no-tests=error --output-on-failure --timeout 300 \
    -j"$(nproc)"

# Each fuzz target for a minute; a crash, hang or broken property fails the run.
bash fuzz/run.sh 60
