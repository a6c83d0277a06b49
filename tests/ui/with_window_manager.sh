#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on an X server of its own under the openbox window manager, which draws a
# frame (title bar and border) around every window, with BINDORA_EXPECT_FRAME set.
# Usage: with_window_manager.sh COMMAND [ARGUMENT...]
set -euo pipefail

display=120
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done

xvfb_pid=
openbox_pid=
config=$(mktemp -d)
cleanup() {
    [[ -n $openbox_pid ]] && kill "$openbox_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$config"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.05
done
export DISPLAY=":$display"

# openbox keeps its settings in the home and runtime folders: a private one for this run.
XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config openbox >/dev/null 2>&1 &
openbox_pid=$!
# The window manager is ready once it announces itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 "$openbox_pid" 2>/dev/null || { echo "FAIL: openbox did not start" >&2; exit 1; }
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" ||
    { echo "FAIL: openbox did not announce itself" >&2; exit 1; }

BINDORA_EXPECT_FRAME=1 QT_QPA_PLATFORM=xcb "$@"
