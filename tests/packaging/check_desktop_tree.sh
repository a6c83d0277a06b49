#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks an installed tree (a prefix such as /usr, laid out under ROOT): the program, the
# desktop entry and metainfo (both validated), the three icon sizes in the hicolor theme, and
# the page edition, the committed dist/bindora.html byte for byte, with its own entry (validated)
# that opens it in the browser. UNPACKED_INTO, for a package unpacked rather than installed, is
# the folder it was unpacked into: the page's entry names the page where the package installs
# it, and the path is read there.
# Usage: check_desktop_tree.sh ROOT APP_ID [UNPACKED_INTO]
set -euo pipefail
root=$1
app_id=$2
unpacked_into=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
dist_page=$here/../../dist/bindora.html
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

page=$root/share/bindora/bindora.html
page_entry=$root/share/applications/$app_id.Page.desktop
if [[ -f $page ]]; then
    cmp -s "$page" "$dist_page" || fail "share/bindora/bindora.html is not the committed dist/bindora.html"
else
    fail "share/bindora/bindora.html is missing"
fi

# opened_by_page_entry: launches the page's entry as a desktop does, with a stand-in browser
# that writes down the arguments it is given, one per line. xdg-open (xdg-utils 1.1.3, Debian
# 12) hands a local file first to the default application for its type, which a browser's own
# entry claiming text/html makes without any setting, then to a viewer from the mailcap files;
# only when neither answers does it take $BROWSER. So the stand-in runs in a generic desktop
# with nothing else to ask: no display, no MIME defaults, no mailcap entry, only BROWSER set.
opened_by_page_entry() {
    mkdir -p "$work/bin" "$work/home" "$work/empty"
    : >"$work/empty/mailcap"
    cat >"$work/bin/recording-browser" <<'BROWSER'
#!/bin/sh
printf '%s\n' "$@" >"$OPENED_RECORD"
BROWSER
    chmod +x "$work/bin/recording-browser"
    rm -f "$work/opened"
    env -i PATH="$work/bin:$PATH" HOME="$work/home" XDG_CURRENT_DESKTOP=X-Generic \
        XDG_CONFIG_HOME="$work/empty" XDG_CONFIG_DIRS="$work/empty" XDG_DATA_HOME="$work/empty" \
        XDG_DATA_DIRS="$work/empty" MAILCAPS="$work/empty/mailcap" BROWSER=recording-browser \
        OPENED_RECORD="$work/opened" \
        bash "$here/launch_desktop_entry.sh" ${unpacked_into:+--root "$unpacked_into"} "$page_entry" \
        >"$work/launch.log" 2>&1 || {
        cat "$work/launch.log" >&2
        return 1
    }
    cat "$work/opened"
}

if [[ -f $page_entry ]]; then
    desktop-file-validate "$page_entry" || fail "the page's desktop entry does not validate"
    grep -qx "Icon=$app_id" "$page_entry" || fail "the page's desktop entry does not name the icon $app_id"
    if [[ -f $entry && $(grep -m1 '^Name=' "$entry") == "$(grep -m1 '^Name=' "$page_entry")" ]]; then
        fail "the page's desktop entry has the window's name: a menu would show two alike"
    fi
    if opened=$(opened_by_page_entry); then
        [[ $opened == "$page" || $opened == "file://$page" ]] ||
            fail "the page's desktop entry opened '$opened' in the browser, not $page"
    else
        fail "the page's desktop entry did not start the browser"
    fi
else
    fail "share/applications/$app_id.Page.desktop is missing"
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
