#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on an X server of its own under the openbox window manager, which draws a
# frame (title bar and border) around every window, with BINDORA_EXPECT_FRAME set. What Xvfb and
# openbox write is kept and shown when either does not start.
# Usage: with_window_manager.sh COMMAND [ARGUMENT...]
set -euo pipefail

xvfb_pid=
openbox_pid=
config=$(mktemp -d)
# Waits for both to end, so that no server of this run is still going down when the next starts.
stop() {
    kill "$1" 2>/dev/null || return 0
    wait "$1" 2>/dev/null || true
}
cleanup() {
    [[ -n $openbox_pid ]] && stop "$openbox_pid"
    [[ -n $xvfb_pid ]] && stop "$xvfb_pid"
    rm -rf "$config"
}
trap cleanup EXIT

# The last lines the helpers wrote, below the failure they explain.
fail() {
    echo "FAIL: $1" >&2
    local log
    for log in xvfb openbox; do
        [[ -s $config/$log.log ]] || continue
        echo "--- $log's output (last lines) ---" >&2
        tail -c 4000 "$config/$log.log" >&2
    done
    exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts clients, so runs
# started side by side never share a server. -noreset: by default an X server starts over
# whenever its last client leaves, and refuses whoever connects meanwhile; here the first xprop
# below, on a busy machine often done before openbox had connected, left openbox refused
# ("Failed to open the display").
mkfifo "$config/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$config/display" >"$config/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$config/display" || fail "Xvfb did not start"
export DISPLAY=":$display"

# openbox keeps its settings in the home and runtime folders: a private one for this run.
HOME=$config XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config XDG_DATA_HOME=$config openbox >"$config/openbox.log" 2>&1 &
openbox_pid=$!
# The window manager is ready once it announces itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 "$openbox_pid" 2>/dev/null || fail "openbox did not start"
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not announce itself"

BINDORA_EXPECT_FRAME=1 QT_QPA_PLATFORM=xcb "$@"
