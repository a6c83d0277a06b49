#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs one browser test file with node's test runner. A browser driven from outside can stop
# answering altogether (WebKitGTK's MiniBrowser did, about once in a few full runs on a busy
# machine, at a different test each time): a run that has not ended after LIMIT seconds is
# stopped and the file runs once more, saying so. A file that fails is never run again.
# Usage: run_test_file.sh NODE FILE LIMIT
node=$1
file=$2
limit=$3
timeout --kill-after=10 "$limit" "$node" --test "$file"
status=$?
[ "$status" -eq 124 ] || exit "$status"
echo "# $file: no end after $limit s (the browser stopped answering); running it once more"
exec timeout --kill-after=10 "$limit" "$node" --test "$file"
