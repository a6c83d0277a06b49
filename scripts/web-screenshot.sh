#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the page edition and renders it in Chromium after a worked calculation (one suggestion
# flagged red) into docs/page.png. Builds in build-web unless BINDORA_BUILD_DIR names another
# build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BINDORA_BUILD_DIR:-build-web}
bash scripts/deps.sh test
if [[ -f "$build_dir/CMakeCache.txt" ]]; then
    cmake -S . -B "$build_dir" -DBINDORA_WEB=ON -DBINDORA_TESTS=ON >/dev/null
else
    cmake -S . -B "$build_dir" -G Ninja -DBINDORA_WEB=ON -DBINDORA_TESTS=ON >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)" --target bindora_web bindora_worked_rows
[[ -d tests/web/node_modules/puppeteer-core ]] ||
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >/dev/null
mkdir -p docs
BINDORA_WEB_DIR="$build_dir/web" \
    BINDORA_WORKED_ROWS="$build_dir/tests/support/data/worked_rows.json" node scripts/web-screenshot.mjs docs/page.png
echo "wrote docs/page.png"
