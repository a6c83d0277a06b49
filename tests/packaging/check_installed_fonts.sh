#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed program must draw exactly as the test build does on any Debian desktop, with
# nothing but the faces it carries. Runs the installed build (make_package.sh) with a
# font configuration that holds only the fonts of a fresh Debian 12 (fonts-dejavu-core), and
# again with no font at all: each screenshot must equal the test build's pixel for pixel
# (taken with every font of this machine), and the layout tests must find every caption
# inside its control. Exits 77 (skipped) without an X server.
# Usage: check_installed_fonts.sh BUILD_DIR PACKAGE_DIR UI_TESTS
set -euo pipefail
build_dir=$1
prefix=$2/prefix
ui_tests=$3
here=$(dirname "$0")
[[ -n ${DISPLAY:-} ]] || { echo "no X server (DISPLAY unset)"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A font configuration that sees only the font files in one folder, with the system's
# rendering rules (hinting, antialiasing) as a fresh Debian 12 has them. The home folder is
# an empty one, so no font of the user's joins in.
font_config() {
    local name=$1
    mkdir -p "$work/$name/fonts" "$work/$name/cache"
    cat >"$work/$name/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/$name/fonts</dir>
  <cachedir>$work/$name/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
}
font_config fresh-debian
while read -r file; do
    [[ $file == *.ttf ]] && ln -s "$file" "$work/fresh-debian/fonts/"
done < <(dpkg -L fonts-dejavu-core)
font_config no-fonts
real_home=$HOME

bash "$here/window_screenshot.sh" "$work/test-build.xwd" "$build_dir/app/bindora"
failures=0
for config in fresh-debian no-fonts; do
    export FONTCONFIG_FILE=$work/$config/fonts.conf HOME=$work/home XDG_DATA_HOME=$work/home
    mkdir -p "$work/home"
    bash "$here/window_screenshot.sh" "$work/$config.xwd" "$prefix/bin/bindora"
    if cmp -s "$work/test-build.xwd" "$work/$config.xwd"; then
        echo "installed window with $config fonts: same pixels as the test build"
    else
        echo "FAIL: installed window with $config fonts differs from the test build" >&2
        failures=$((failures + 1))
    fi
    QT_QPA_PLATFORM=xcb "$ui_tests" --gtest_brief=1 \
        --gtest_filter='Layout.*:WindowFonts.*' || {
        echo "FAIL: layout tests with $config fonts" >&2
        failures=$((failures + 1))
    }
    unset FONTCONFIG_FILE XDG_DATA_HOME
    export HOME=$real_home
done
((failures == 0))
