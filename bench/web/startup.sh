#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the page edition against its own markup with every script taken out, in Chromium
# (see bench/web/startup.mjs).
#
# Usage: bash bench/web/startup.sh [build-dir] [runs]   (default build-web; configured and built
# if needed)
#
# Run it on an otherwise idle machine: both pages load in a few tens of milliseconds, and other
# processes on the same cores scatter those times (the script prints the load average).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build-web}
runs=${2:-25}
bash scripts/deps.sh test
[[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -G Ninja -DBINDORA_WEB=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bindora_web
[[ -d tests/web/node_modules/puppeteer-core ]] ||
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >/dev/null
node bench/web/startup.mjs "$build/web" "$runs"
