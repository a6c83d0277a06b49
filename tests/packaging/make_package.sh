#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb with CPack and installs the build into a prefix, once, for every packaging
# check: OUT/deb/ holds the one .deb, OUT/prefix the installed tree. cmake --install and CPack
# both write the build's install manifest, so they run one after the other here.
# Usage: make_package.sh BUILD_DIR OUT
set -euo pipefail
build_dir=$1
out=$2

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build_dir/CPackConfig.cmake" -B "$out/deb" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log" >&2
    exit 1
}
# CPack leaves its staging folder beside the package; the checks look at the .deb alone.
rm -rf "$out/deb/_CPack_Packages"
debs=("$out"/deb/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one .deb, found: ${debs[*]}" >&2; exit 1; }
cmake --install "$build_dir" --prefix "$out/prefix" >"$out/install.log" 2>&1 || {
    cat "$out/install.log" >&2
    exit 1
}
echo "built $(basename "${debs[0]}") and installed the build into a prefix"
