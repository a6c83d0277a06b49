#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb with CPack and runs Debian's package checker on it: no error and no warning
# may remain (an override is allowed only with its reason beside it, in packaging/).
# A sanitized build is no release and is not judged (exit 77, skipped).
# Usage: check_lintian.sh BUILD_DIR
set -euo pipefail
build_dir=$1
if grep -qx "BINDORA_SANITIZE:BOOL=ON" "$build_dir/CMakeCache.txt"; then
    echo "a sanitized build is not packaged for release"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
# lintian refuses to run as root unless told; it only reads the package here.
lintian --allow-root --fail-on error,warning --display-info "$work"/out/*.deb
echo "lintian: no error and no warning"
