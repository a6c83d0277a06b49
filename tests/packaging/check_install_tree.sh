#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks in the installed prefix that the program, its menu entry, its
# icons and its metainfo land where the desktop looks for them, and pass the validators.
# Usage: check_install_tree.sh PACKAGE_DIR APP_ID   (PACKAGE_DIR as make_package.sh wrote it)
set -euo pipefail
prefix=$1/prefix
app_id=$2
here=$(dirname "$0")

bash "$here/check_desktop_tree.sh" "$prefix" "$app_id"
