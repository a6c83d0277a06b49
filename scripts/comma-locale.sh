#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Generates the comma-decimal locale the number-reading tests run in, when it is missing.
set -euo pipefail

locale_name=de_DE.UTF-8
if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    exit 0
fi

echo "Generating the $locale_name locale for the tests"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
# Debian lists every locale in /etc/locale.gen, commented out: enable ours, or add it.
"${as_root[@]}" sed -i "s/^# *\($locale_name UTF-8\)\$/\1/" /etc/locale.gen
if ! grep -qx "$locale_name UTF-8" /etc/locale.gen; then
    echo "$locale_name UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
fi
"${as_root[@]}" locale-gen >/dev/null
locale -a | grep -qix 'de_DE\.utf-\?8' || { echo "comma-locale.sh: $locale_name did not appear" >&2; exit 1; }
