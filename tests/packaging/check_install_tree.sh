#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks in the installed prefix that the program, its menu entry, its
# icons and its metainfo land where the desktop looks for them, and pass the validators; and
# that the page's entry names the page under whatever prefix the build is installed into.
# Usage: check_install_tree.sh PACKAGE_DIR APP_ID BUILD_DIR
#   (PACKAGE_DIR as make_package.sh wrote it, from BUILD_DIR)
set -euo pipefail
prefix=$1/prefix
app_id=$2
build_dir=$3
here=$(dirname "$0")

bash "$here/check_desktop_tree.sh" "$prefix" "$app_id"

# A prefix whose name the entry can only hold quoted and escaped: a space, a dollar sign, a
# double quote, backticks, a percent sign (which would read as a field code) and an ampersand.
# (cmake --install itself refuses a prefix with a backslash.) Like make_package.sh's runs, this
# install writes the build's install manifest; the fixture has those done before it starts.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
odd_prefix="$work/odd \$HOME \"x\" \`y\` 100%u & co"
cmake --install "$build_dir" --prefix "$odd_prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    exit 1
}
bash "$here/check_desktop_tree.sh" "$odd_prefix" "$app_id"
