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

# Two pictures in a row that agree: the window is painted and at rest.
xwd -silent -id "$window" >"$shots/previous"
for _ in $(seq 50); do
    sleep 0.1
    xwd -silent -id "$window" >"$shots/current"
    if cmp -s "$shots/previous" "$shots/current"; then
        cp "$shots/current" "$out"
        exit 0
    fi
    mv "$shots/current" "$shots/previous"
done
echo "FAIL: the window did not come to rest within 5 s" >&2
exit 1
