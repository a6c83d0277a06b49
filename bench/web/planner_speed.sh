#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page's planner against bindora-batch on one thread (see bench/web/planner_speed.mjs).
#
# Usage: bash bench/web/planner_speed.sh [build-dir] [rows] [runs]   (default build-web,
# 682508 rows, 7 runs; the build folder is configured and built if needed)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build-web}
rows=${2:-682508}
runs=${3:-7}
source bench/web/prepare_page.sh
prepare_page "$build" bindora_web bindora-batch
varied_table "$rows"
node bench/web/planner_speed.mjs "$build/web/bindora_core.js" "$build/app/bindora-batch" "$table" "$runs"
