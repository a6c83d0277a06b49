#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the .deb's fields and its contents, then the unpacked tree as an installation under
# /usr would be.
# Usage: check_deb.sh PACKAGE_DIR APP_ID   (PACKAGE_DIR as make_package.sh wrote it)
set -euo pipefail
package_dir=$1
app_id=$2
here=$(dirname "$0")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
debs=("$package_dir"/deb/*.deb)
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
# The page's entry opens it with xdg-open; that dependency is added beside the generated ones.
field Depends | grep -qE '(^|, )xdg-utils(,|$| )' ||
    { echo "FAIL: Depends lacks xdg-utils: $(field Depends)" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/bindora ./usr/bin/bindora-batch \
    ./usr/share/man/man1/bindora.1.gz ./usr/share/man/man1/bindora-batch.1.gz \
    ./usr/share/doc/bindora/copyright ./usr/share/doc/bindora/changelog.gz \
    "./usr/share/applications/$app_id.desktop" "./usr/share/applications/$app_id.Page.desktop" \
    ./usr/share/bindora/bindora.html \
    "./usr/share/metainfo/$app_id.metainfo.xml" \
    "./usr/share/icons/hicolor/16x16/apps/$app_id.png" \
    "./usr/share/icons/hicolor/32x32/apps/$app_id.png" \
    "./usr/share/icons/hicolor/48x48/apps/$app_id.png"; do
    grep -qxF "$path" <<<"$contents" || { echo "FAIL: $path not in the package" >&2; exit 1; }
done

# The page and its entry are plain files anyone may read, whatever the builder's umask was.
for path in ./usr/share/bindora/bindora.html "./usr/share/applications/$app_id.Page.desktop"; do
    mode=$(dpkg-deb -c "$deb" | awk -v path="$path" '$NF == path {print $1}')
    [[ $mode == -rw-r--r-- ]] || { echo "FAIL: $path has mode $mode, not -rw-r--r--" >&2; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
bash "$here/check_desktop_tree.sh" "$work/root/usr" "$app_id" "$work/root"

# Both programs answer --version without a display.
for program in bindora bindora-batch; do
    version=$(env -u DISPLAY "$work/root/usr/bin/$program" --version)
    [[ $version == "$program 1.01" ]] || { echo "FAIL: $program --version: $version" >&2; exit 1; }
done
# The manual pages render without a warning, and the planner's names every column it adds,
# every error value and every exit status.
for page in bindora bindora-batch; do
    warnings=$(MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/$page.1.gz" 2>&1 \
        >/dev/null)
    [[ -z $warnings ]] || { echo "FAIL: manual page $page: $warnings" >&2; exit 1; }
done
batch_page=$(MANWIDTH=200 man -l "$work/root/usr/share/man/man1/bindora-batch.1.gz" 2>/dev/null)
for word in class slope response concentration max_signal tested_capture max_conc \
    capture_level max_conc_check capture_level_check advice error zero-input \
    division-by-zero overflow invalid-operation unknown-class --version --help; do
    grep -qw -- "$word" <<<"$batch_page" || { echo "FAIL: bindora-batch(1) lacks $word" >&2; exit 1; }
done
grep -qE '^ +0$' <<<"$batch_page" && grep -qE '^ +2$' <<<"$batch_page" ||
    { echo "FAIL: bindora-batch(1) lacks its exit statuses" >&2; exit 1; }
echo "both programs, their manual pages, copyright and changelog are in the package"
