# SPDX-License-Identifier: MIT
# Sourced by the test scripts: `step NAME COMMAND...` runs one step and notes its wall time; the
# times are printed when the script ends, passed or failed, so a slow step is seen at once.
step_times=()
step() {
    local name=$1 started=$SECONDS
    shift
    echo "== $name" >&2
    local status=0
    "$@" || status=$?
    step_times+=("$(printf '%-18s %4d s%s' "$name" $((SECONDS - started)) "$([[ $status -eq 0 ]] || echo "  (failed: $status)")")")
    return "$status"
}
print_step_times() {
    local status=$?
    ((${#step_times[@]})) || return "$status"
    echo "== step times" >&2
    printf '   %s\n' "${step_times[@]}" >&2
    printf '   %-18s %4d s\n' "whole" "$SECONDS" >&2
    return "$status"
}
trap print_step_times EXIT
