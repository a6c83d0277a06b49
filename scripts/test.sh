#!/usr/bin/env bash
# Builds everything and runs every test (the window tests on a private X server).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test
cmake -S . -B build -G Ninja -DBINDORA_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
bash scripts/with-xvfb.sh ctest --test-dir build --output-on-failure -j"$(nproc)"
