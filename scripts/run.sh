#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Bindora and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build
cmake -S . -B build-run -G Ninja -DBINDORA_TESTS=OFF -DBINDORA_BENCH=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target bindora
exec ./build-run/app/bindora "$@"
