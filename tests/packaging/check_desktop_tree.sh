#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks an installed tree (a prefix such as /usr, laid out under ROOT): the program, the
# desktop entry and metainfo (both validated) and the three icon sizes in the hicolor theme.
# Usage: check_desktop_tree.sh ROOT APP_ID
set -euo pipefail
root=$1
app_id=$2
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

[[ -x $root/bin/bindora ]] || fail "bin/bindora is missing or not executable"

entry=$root/share/applications/$app_id.desktop
metainfo=$root/share/metainfo/$app_id.metainfo.xml
if [[ -f $entry ]]; then
    desktop-file-validate "$entry" || fail "desktop entry does not validate"
    grep -qx "Exec=bindora" "$entry" || fail "desktop entry does not start bindora"
    grep -qx "Icon=$app_id" "$entry" || fail "desktop entry does not name the icon $app_id"
else
    fail "share/applications/$app_id.desktop is missing"
fi
if [[ -f $metainfo ]]; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || {
        appstreamcli validate --no-net "$metainfo" >&2 || true
        fail "metainfo does not validate"
    }
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "metainfo does not launch the desktop entry"
else
    fail "share/metainfo/$app_id.metainfo.xml is missing"
fi

for size in 16 32 48; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
    if [[ -f $icon ]]; then
        file -b "$icon" | grep -q "PNG image data, $size x $size" ||
            fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
    else
        fail "icon $size x $size is missing"
    fi
done
if ((failures > 0)); then
    echo "$failures problem(s) in the installed tree" >&2
    exit 1
fi
echo "installed tree under $root is complete"
