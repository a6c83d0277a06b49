# SPDX-License-Identifier: MIT
# Sourced by the page's benchmark scripts: the packages, a build folder configured for the page
# (unless it is already configured), the named targets built, and the pinned browser driver.
#
# Usage: prepare_page BUILD_DIR TARGET...
prepare_page() {
    local build=$1
    shift
    bash scripts/deps.sh test
    [[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -G Ninja -DBINDORA_WEB=ON >/dev/null
    cmake --build "$build" -j"$(nproc)" --target "$@"
    [[ -d tests/web/node_modules/puppeteer-core ]] ||
        npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >/dev/null
}

# A generated table of ROWS rows in a temporary file named by $table, removed on exit.
# Usage: varied_table ROWS
varied_table() {
    table=$(mktemp --suffix=.csv)
    trap 'rm -f "$table"' EXIT
    awk -v rows="$1" -f bench/varied_table.awk >"$table"
}
