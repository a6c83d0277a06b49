#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and checks that the program, its menu entry, its
# icons and its metainfo land where the desktop looks for them, and pass the validators.
# Usage: check_install_tree.sh BUILD_DIR APP_ID
set -euo pipefail
build_dir=$1
app_id=$2
here=$(dirname "$0")

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
bash "$here/check_desktop_tree.sh" "$prefix" "$app_id"
