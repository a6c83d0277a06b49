#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Unpacks the .deb and starts the packaged program on the X server: its window, with the
# caption it must carry, has to appear. Exits 77 (skipped) without an X server.
# Usage: check_deb_program_runs.sh PACKAGE_DIR   (as make_package.sh wrote it)
set -euo pipefail
package_dir=$1
caption="Bindora (v1.01 was designed for 180 s association)"
[[ -n ${DISPLAY:-} ]] || { echo "no X server (DISPLAY unset)"; exit 77; }

work=$(mktemp -d)
program_pid=
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
dpkg-deb -x "$package_dir"/deb/*.deb "$work/root"

"$work/root/usr/bin/bindora" &
program_pid=$!
for _ in $(seq 100); do
    if xwininfo -root -tree | grep -qF "\"$caption\""; then
        echo "the packaged program opened its window"
        exit 0
    fi
    kill -0 "$program_pid" 2>/dev/null || { echo "FAIL: the program ended early" >&2; exit 1; }
    sleep 0.1
done
echo "FAIL: no window captioned '$caption' within 10 s" >&2
exit 1
