#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts a desktop entry's command the way a menu or launcher does, with no file handed to it:
# the Exec key of the [Desktop Entry] group, its string escapes undone, split into arguments by
# the entry format's quoting, field codes expanded (%f %F %u %U name no file here and fall
# away), and run in place of this script, so the caller may wait for it or end it.
# With --root DIR the entry belongs to a package unpacked into DIR instead of installed: every
# absolute path among the arguments is read inside DIR. The program itself is still looked up
# on PATH, as the desktop would.
# Path, TryExec and Terminal=true are not followed: Bindora's entries need none of them.
# Usage: launch_desktop_entry.sh [--root DIR] ENTRY
set -euo pipefail

root=
if [[ ${1:-} == --root ]]; then
    root=$2
    shift 2
fi
[[ $# -eq 1 ]] || { echo "usage: $0 [--root DIR] ENTRY" >&2; exit 2; }
entry=$1

invalid() {
    echo "launch_desktop_entry.sh: $entry: $*" >&2
    exit 1
}

# key NAME: the untranslated value of NAME in the [Desktop Entry] group (spaces may stand
# around the equals sign), empty when absent.
key() {
    local line group=
    while IFS= read -r line || [[ -n $line ]]; do
        if [[ $line == '['*']' ]]; then
            group=$line
        elif [[ $group == '[Desktop Entry]' && $line =~ ^$1[[:space:]]*=[[:space:]]*(.*)$ ]]; then
            printf '%s' "${BASH_REMATCH[1]}"
            return
        fi
    done <"$entry"
}

# The string escapes of a value: \s \n \t \r and \\. Any other backslash is the quoting's
# and stays for the split below.
unescape() {
    local value=$1 out='' i c
    for ((i = 0; i < ${#value}; i++)); do
        c=${value:i:1}
        if [[ $c == "\\" && $i -lt $((${#value} - 1)) ]]; then
            case ${value:i+1:1} in
                s) out+=' '; ((++i)); continue ;;
                n) out+=$'\n'; ((++i)); continue ;;
                t) out+=$'\t'; ((++i)); continue ;;
                r) out+=$'\r'; ((++i)); continue ;;
                "\\") out+="\\"; ((++i)); continue ;;
            esac
        fi
        out+=$c
    done
    printf '%s' "$out"
}

command_line=$(key Exec)
[[ -n $command_line ]] || invalid "no Exec key in its [Desktop Entry] group"
command_line=$(unescape "$command_line")

# Arguments end at unquoted blanks; inside double quotes a backslash makes the next double
# quote, backtick, dollar sign or backslash literal.
words=()
word=
started=0
quoted=0
for ((i = 0; i < ${#command_line}; i++)); do
    c=${command_line:i:1}
    if ((quoted)); then
        if [[ $c == "\\" && ${command_line:i+1:1} == [\"\`\$\\] ]]; then
            word+=${command_line:i+1:1}
            ((++i))
        elif [[ $c == '"' ]]; then
            quoted=0
        else
            word+=$c
        fi
    elif [[ $c == [[:blank:]] || $c == $'\n' ]]; then
        ((started)) && words+=("$word")
        word=
        started=0
    elif [[ $c == '"' ]]; then
        quoted=1
        started=1
    else
        word+=$c
        started=1
    fi
done
((quoted == 0)) || invalid "Exec has an unterminated quote"
((started)) && words+=("$word")
((${#words[@]} > 0)) || invalid "Exec names no program"

# Field codes. A standalone code for files or URLs becomes nothing, as no file is given; %i the
# icon option; %c the name; %k this entry's path. %% is a percent sign.
name=$(unescape "$(key Name)")
icon=$(unescape "$(key Icon)")
arguments=()
for ((n = 0; n < ${#words[@]}; n++)); do
    word=${words[n]}
    if [[ -n $root && $n -gt 0 && $word == /* ]]; then
        word=$root$word
    fi
    case $word in
        %[fFuUdDnNvm]) continue ;;
        %i)
            [[ -n $icon ]] && arguments+=(--icon "$icon")
            continue
            ;;
    esac
    expanded=
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ $c != % ]]; then
            expanded+=$c
            continue
        fi
        ((++i))
        case ${word:i:1} in
            %) expanded+=% ;;
            c) expanded+=$name ;;
            k) expanded+=$entry ;;
            [fFuUdDnNvm]) ;;
            *) invalid "Exec has an unknown field code %${word:i:1}" ;;
        esac
    done
    arguments+=("$expanded")
done
exec "${arguments[@]}"
