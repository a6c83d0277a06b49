#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A large table planned in the page while its main thread is watched (see
# bench/web/plan_responsiveness.mjs).
#
# Usage: bash bench/web/plan_responsiveness.sh [build-dir] [rows]   (default build-web, 6000000
# rows; the build folder is configured and built if needed)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build-web}
rows=${2:-6000000}
source bench/web/prepare_page.sh
prepare_page "$build" bindora_web bindora-batch
varied_table "$rows"
node bench/web/plan_responsiveness.mjs "$build/web/bindora.html" "$build/app/bindora-batch" "$table"
