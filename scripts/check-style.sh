#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the sources keep the project's one style, changing nothing: C++ as .clang-format
# has it, JavaScript as .prettierrc.json lays it out and tests/web/eslint.config.mjs lints it
# (the page's scripts, the module's faces, the tests, benchmarks and tools alike). The linter
# and formatter are the ones tests/web/package-lock.json pins (`npm ci --prefix tests/web`).
# `scripts/check-style.sh --fix` rewrites the files in that style instead.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
[[ ${1:-} == --fix ]] && fix=1
bin=tests/web/node_modules/.bin
for tool in clang-format "$bin/eslint" "$bin/prettier"; do
    command -v "$tool" >/dev/null || {
        echo "check-style.sh: $tool is missing (scripts/deps.sh test; npm ci --prefix tests/web)" >&2
        exit 1
    }
done

mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
mapfile -t js < <(git ls-files '*.js' '*.mjs')
status=0
if ((fix)); then
    clang-format -i "${cpp[@]}"
    "$bin/prettier" --log-level warn --write "${js[@]}"
    "$bin/eslint" --config tests/web/eslint.config.mjs --fix "${js[@]}" || status=1
    exit "$status"
fi

clang-format --dry-run --Werror "${cpp[@]}" || {
    echo "C++ not in the project's style: scripts/check-style.sh --fix rewrites it" >&2
    status=1
}
"$bin/prettier" --log-level warn --check "${js[@]}" || {
    echo "JavaScript not laid out in the project's style: scripts/check-style.sh --fix rewrites it" >&2
    status=1
}
"$bin/eslint" --config tests/web/eslint.config.mjs --max-warnings 0 "${js[@]}" || status=1
((status == 0)) && echo "style: ${#cpp[@]} C++ and ${#js[@]} JavaScript files as the project writes them"
exit "$status"
