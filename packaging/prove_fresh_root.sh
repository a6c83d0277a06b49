#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole proof that the package installs and looks right on a fresh Debian 12, run by hand
# as root (it is too slow and needs too much of the network for the test command):
#   1. a minimal Debian 12 root (debootstrap --variant=minbase bookworm, made as
#      fresh_root.sh beside it says), unless ROOT holds one;
#   2. the .deb built by CPack installed there with apt-get, so only what it pulls in arrives;
#   3. the installed bindora, run inside the root on a private X server, screenshot compared
#      pixel for pixel with the test build's (the same comparison as the test command's);
#   4. `man bindora-batch` inside the root (man-db installed after the screenshot).
# Usage: sudo packaging/prove_fresh_root.sh BUILD_DIR ROOT
set -euo pipefail
build_dir=$(realpath "$1")
root=$2
here=$(cd "$(dirname "$0")/.." && pwd)
[[ $(id -u) -eq 0 ]] || { echo "run as root (debootstrap, chroot)" >&2; exit 2; }

source "$here/packaging/fresh_root.sh"
fresh_root_bootstrap "$root"
root=$(realpath "$root")
trap 'fresh_root_unmount "$root"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
fresh_root_add_sources "$root"
fresh_root_carry_network "$root"
fresh_root_mount "$root"
in_root() { fresh_root_run "$root" env DEBIAN_FRONTEND=noninteractive "$@"; }

rm -rf "$root/var/tmp/bindora-deb"
cpack --config "$build_dir/CPackConfig.cmake" -B "$root/var/tmp/bindora-deb" >/dev/null
deb=$(cd "$root/var/tmp/bindora-deb" && ls bindora_*.deb)
in_root apt-get update -qq
in_root sh -c "cd /var/tmp/bindora-deb && apt-get install -y -qq --reinstall ./$deb" >/dev/null
echo "installed $deb into $root; font files there:"
in_root sh -c 'find /usr/share/fonts -name "*.ttf" -o -name "*.otf" | sort'

# The program inside the root reaches the private X server through its abstract socket, which
# a chroot does not hide, with the server's authority file from /tmp, which the root shares;
# its fonts, libraries and configuration are all the root's.
shots=$(mktemp -d)
bash "$here/scripts/with-xvfb.sh" bash -c '
    set -euo pipefail
    bash "$1/tests/packaging/window_screenshot.sh" "$3/test-build.xwd" "$2/app/bindora"
    bash "$1/tests/packaging/window_screenshot.sh" "$3/fresh-root.xwd" \
        chroot "$4" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" \
        XAUTHORITY="$XAUTHORITY" QT_QPA_PLATFORM=xcb /usr/bin/bindora
' proof "$here" "$build_dir" "$shots" "$root"
if cmp -s "$shots/test-build.xwd" "$shots/fresh-root.xwd"; then
    echo "PASS: the window in the fresh root has the test build's pixels"
else
    echo "FAIL: the window in the fresh root differs from the test build's" >&2
    echo "(pictures kept in $shots)" >&2
    exit 1
fi
rm -rf "$shots"

in_root apt-get install -y -qq --no-install-recommends man-db >/dev/null
in_root sh -c 'MANWIDTH=80 man bindora-batch | head -n 12'
in_root bindora --version
in_root bindora-batch --version || true
echo "PASS: installed, same pixels, manual pages read"
