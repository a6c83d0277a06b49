#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages a task needs, skipping those already present.
# Usage: scripts/deps.sh build|test
set -euo pipefail

build_packages=(cmake ninja-build g++ qt6-base-dev libxcb1-dev fonts-dejavu-core fonts-dejavu-extra
    fonts-comic-neue scdoc)
test_packages=("${build_packages[@]}" googletest libgtest-dev libgmock-dev libbenchmark-dev
    python3 xvfb xauth xfonts-base desktop-file-utils xdg-utils appstream dpkg-dev file x11-utils
    clang libclang-rt-14-dev libx11-dev libxdamage-dev time locales lintian man-db openbox x11-apps
    emscripten node-acorn fonttools chromium firefox-esr webkit2gtk-driver poppler-utils
    ccache clang-format)
# The page's tests run in node; an image that brings its own node and npm keeps them (Debian's
# npm would conflict with them).
command -v node >/dev/null || test_packages+=(nodejs)
command -v npm >/dev/null || test_packages+=(npm)

case "${1:-}" in
    build) wanted=("${build_packages[@]}") ;;
    test) wanted=("${test_packages[@]}") ;;
    *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
