# SPDX-License-Identifier: MIT
# How the test command configures its two builds; sourced by it and by the quick loop, which
# builds the first one. Needs scripts/compiler-cache.sh sourced first.

# Every part the tests need on, whatever an earlier configure of this directory chose. The
# benchmarks are built and run by their own scripts (bench/), never by the tests.
configure_build() {
    cmake -S . -B build -G Ninja -DBINDORA_UI=ON -DBINDORA_TESTS=ON -DBINDORA_BENCH=OFF -DBINDORA_WEB=ON \
        -DBINDORA_SANITIZE=OFF -DBINDORA_WERROR=ON "${BINDORA_CACHE_OPTIONS[@]}" >/dev/null
}

# The same with AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are the first build's
# business (g++ warns falsely more often on instrumented code and advises against -Werror there).
configure_sanitized_build() {
    cmake -S . -B build-sanitize -G Ninja -DBINDORA_UI=ON -DBINDORA_TESTS=ON -DBINDORA_SANITIZE=ON \
        -DBINDORA_BENCH=OFF -DBINDORA_WEB=OFF "${BINDORA_CACHE_OPTIONS[@]}" >/dev/null
}
