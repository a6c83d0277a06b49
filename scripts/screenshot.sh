#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the window after a worked calculation (one suggestion flagged red) into
# docs/window.png, and the window showing the About picture into docs/about.png, on a
# private X server. Builds in build-run, shared with run.sh, unless
# BINDORA_BUILD_DIR names another build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BINDORA_BUILD_DIR:-build-run}
bash scripts/deps.sh test
if [[ -f "$build_dir/CMakeCache.txt" ]]; then
    cmake -S . -B "$build_dir" >/dev/null  # keeps that directory's own options
else
    cmake -S . -B "$build_dir" -G Ninja -DBINDORA_TESTS=OFF -DBINDORA_BENCH=OFF >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)" --target bindora-screenshot
mkdir -p docs
bash scripts/with-xvfb.sh "./$build_dir/tools/screenshot/bindora-screenshot" docs/window.png \
    docs/about.png
echo "wrote docs/window.png and docs/about.png"
