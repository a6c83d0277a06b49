#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts a Bindora program on the X server in DISPLAY, waits until its window has painted and
# stays the same, and saves the window's pixels (xwd format) in OUT; then ends the program.
# The window is never activated on a bare server, so no blinking caret enters the picture.
# Usage: window_screenshot.sh OUT COMMAND [ARGUMENT...]
set -euo pipefail
out=$1
shift
caption="Bindora (v1.01 was designed for 180 s association)"
[[ -n ${DISPLAY:-} ]] || { echo "no X server (DISPLAY unset)" >&2; exit 77; }

program_pid=
shots=$(mktemp -d)
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
    rm -rf "$shots"
}
trap cleanup EXIT

QT_QPA_PLATFORM=xcb "$@" &
program_pid=$!
window=
for _ in $(seq 100); do
    window=$(xwininfo -root -tree | awk -v caption="\"$caption\"" 'index($0, caption) {print $1; exit}')
    [[ -n $window ]] && break
    if ! kill -0 "$program_pid" 2>/dev/null; then
        status=0
        wait "$program_pid" || status=$?
        program_pid=
        echo "FAIL: the program ended early (exit status $status)" >&2
        exit 1
    fi
    sleep 0.1
done
[[ -n $window ]] || { echo "FAIL: no window captioned '$caption' within 10 s" >&2; exit 1; }

# The window is listed as soon as it is created, before it is mapped, and the server refuses
# to read the pixels of a window that is not viewable (BadMatch); so a picture that fails is
# taken again, like one that has not come to rest.
picture() { xwd -silent -id "$window" >"$1" 2>"$shots/xwd-errors"; }
viewable() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Two pictures in a row that agree: the window is painted and at rest.
: >"$shots/previous"
for _ in $(seq 150); do
    sleep 0.1
    if ! viewable || ! picture "$shots/current"; then
        : >"$shots/previous"
        continue
    fi
    if [[ -s $shots/previous ]] && cmp -s "$shots/previous" "$shots/current"; then
        cp "$shots/current" "$out"
        exit 0
    fi
    mv "$shots/current" "$shots/previous"
done
echo "FAIL: the window did not come to rest within 15 s" >&2
if [[ -s $shots/xwd-errors ]]; then
    echo "the last picture failed:" >&2
    cat "$shots/xwd-errors" >&2
fi
exit 1
