#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Debian's package checker on the .deb: no error and no warning
# may remain (an override is allowed only with its reason beside it, in packaging/).
# A sanitized build is no release and is not judged (exit 77, skipped).
# Usage: check_lintian.sh BUILD_DIR PACKAGE_DIR   (PACKAGE_DIR as make_package.sh wrote it)
set -euo pipefail
build_dir=$1
package_dir=$2
if grep -qx "BINDORA_SANITIZE:BOOL=ON" "$build_dir/CMakeCache.txt"; then
    echo "a sanitized build is not packaged for release"
    exit 77
fi

# lintian refuses to run as root unless told; it only reads the package here.
lintian --allow-root --fail-on error,warning --display-info "$package_dir"/deb/*.deb
echo "lintian: no error and no warning"
