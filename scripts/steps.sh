# SPDX-License-Identifier: MIT
# Sourced by the test scripts: `step NAME COMMAND...` runs one step and notes its wall time and
# the processor time its processes used (user and system, all cores); the figures are printed
# when the script ends, passed or failed, so a slow step is seen at once. Processor time hardly
# depends on what else the machine does, so it shows what a step costs where wall time on a
# busy machine cannot; on 2 cores a step can take no less wall time than half of it.
step_times=()
clock_ticks=$(getconf CLK_TCK)
# The processor time (in clock ticks) of this shell's finished child processes and theirs, read
# without starting a process (a command substitution would read its own subshell's).
children_cpu=0
read_children_cpu() {
    local stat fields
    read -r stat </proc/"$BASHPID"/stat
    read -r -a fields <<<"${stat##*) }"
    children_cpu=$((fields[13] + fields[14]))
}
cpu_seconds() { printf '%d' $((($1 + clock_ticks / 2) / clock_ticks)); }
step() {
    local name=$1 started=$SECONDS cpu_before
    shift
    echo "== $name" >&2
    read_children_cpu
    cpu_before=$children_cpu
    local status=0
    "$@" || status=$?
    read_children_cpu
    step_times+=("$(printf '%-18s %4d s  %5s s cpu%s' "$name" $((SECONDS - started)) \
        "$(cpu_seconds $((children_cpu - cpu_before)))" \
        "$([[ $status -eq 0 ]] || echo "  (failed: $status)")")")
    return "$status"
}
print_step_times() {
    local status=$?
    ((${#step_times[@]})) || return "$status"
    read_children_cpu
    echo "== step times (wall, then processor time of all cores)" >&2
    printf '   %s\n' "${step_times[@]}" >&2
    printf '   %-18s %4d s  %5s s cpu\n' "whole" "$SECONDS" "$(cpu_seconds "$children_cpu")" >&2
    return "$status"
}
trap print_step_times EXIT
