#!/bin/sh
# SPDX-License-Identifier: MIT
# Passes when the ready page in the repository is, byte for byte, the page this build wrote;
# otherwise names the one command that refreshes it.
#
# Usage: sh web/dist_page_check.sh BUILT_PAGE DIST_PAGE REFRESH_COMMAND
cmp -s "$1" "$2" && exit 0
echo "dist/bindora.html is not the page this build writes: run  $3  and commit dist/bindora.html" >&2
exit 1
