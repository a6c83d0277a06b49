#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command with DISPLAY set to a private Xvfb server that lives as long as the command.
# xvfb-run -a takes a free display number without racing other runs, and stops with an error
# when the server does not come up instead of running the command without one.
set -euo pipefail

if ! command -v xvfb-run >/dev/null; then
    echo "with-xvfb.sh: xvfb-run is missing (Debian: xvfb xauth); scripts/deps.sh test installs it" >&2
    exit 1
fi

# The window tests must meet a real X server, never Qt's offscreen stand-in.
export QT_QPA_PLATFORM=xcb
# -noreset: by default the server starts over whenever its last client leaves, and refuses whoever
# connects meanwhile; the tests' programs come and go one after another, and on a busy machine one
# of them met that moment ("could not connect to display").
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
