#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb with CPack and checks its fields and its contents, then the unpacked tree
# as an installation under /usr would be.
# Usage: check_deb.sh BUILD_DIR APP_ID
set -euo pipefail
build_dir=$1
app_id=$2
here=$(dirname "$0")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one .deb" >&2; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb")"

# DEB-DEFAULT naming: package_version_architecture.deb
[[ $(basename "$deb") == bindora_1.01_$(dpkg --print-architecture).deb ]] ||
    { echo "FAIL: unexpected file name $(basename "$deb")" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == bindora ]] || { echo "FAIL: Package $(field Package)" >&2; exit 1; }
[[ -n $(field Maintainer) ]] || { echo "FAIL: no Maintainer" >&2; exit 1; }
# Library dependencies come from dpkg-shlibdeps, so the Qt libraries must be named.
field Depends | grep -q "libqt6widgets6" ||
    { echo "FAIL: Depends lacks the Qt widgets library: $(field Depends)" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/bindora \
    "./usr/share/applications/$app_id.desktop" \
    "./usr/share/metainfo/$app_id.metainfo.xml" \
    "./usr/share/icons/hicolor/16x16/apps/$app_id.png" \
    "./usr/share/icons/hicolor/32x32/apps/$app_id.png" \
    "./usr/share/icons/hicolor/48x48/apps/$app_id.png"; do
    grep -qxF "$path" <<<"$contents" || { echo "FAIL: $path not in the package" >&2; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
bash "$here/check_desktop_tree.sh" "$work/root/usr" "$app_id"
