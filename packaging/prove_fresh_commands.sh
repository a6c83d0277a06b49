#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proves the README's two commands on a fresh Debian 12, run by hand as root (it needs root,
# the network and the better part of an hour, so neither the test command nor CI runs it):
#   1. a minimal Debian 12 (debootstrap --variant=minbase bookworm, the archive's update and
#      security suites added as the installer adds them) with only git and ca-certificates
#      installed, kept in ROOT/base and copied afresh to ROOT/proof for every run;
#   2. the repository cloned there by the root's own git: this checkout's committed HEAD, or
#      COMMIT;
#   3. `bash scripts/run.sh` inside the root: its window must appear on an X server started
#      here for it (Xvfb on the host; the program in the root reaches it through the abstract
#      socket, which a chroot shares), and a picture of it is kept;
#   4. `bash scripts/test.sh` inside the root: its exit status;
#   5. the .deb that test.sh built installed with `apt-get install -y ./bindora_*.deb` inside the
#      root, then the page edition's menu entry launched from /usr/share/applications as a
#      desktop launches it (tests/packaging/launch_desktop_entry.sh), on a private X server: a
#      browser window with the page's title must appear, and a picture of it is kept.
# It ends with a summary: the Debian release, the node, npm, chromium and firefox-esr versions
# in the root, and each step's result and wall time. Logs and the windows' pictures stay in
# ROOT/proof/var/log/bindora-proof; so does the root, to look into afterwards.
# Downloaded .deb files are kept in ROOT/apt-archives across runs; they are installed anew
# every run. The host's apt proxy and NODE_EXTRA_CA_CERTS are carried into the root when set;
# sudo drops the latter unless kept: sudo --preserve-env=NODE_EXTRA_CA_CERTS ...
# Usage: sudo packaging/prove_fresh_commands.sh [--fresh] [--nice N] ROOT [COMMIT]
#   --fresh   bootstrap ROOT/base anew instead of reusing it
#   --nice N  run both commands, and the browser, at that niceness (for a machine busy with
#             other work)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/packaging/fresh_root.sh"

fresh=
niceness=0
while [[ ${1:-} == --* ]]; do
    case $1 in
        --fresh) fresh=yes; shift ;;
        --nice) niceness=$2; shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
[[ $# -ge 1 && $# -le 2 ]] || {
    echo "usage: $0 [--fresh] [--nice N] ROOT [COMMIT]" >&2
    exit 2
}
[[ $(id -u) -eq 0 ]] || { echo "run as root (debootstrap, chroot, mount)" >&2; exit 2; }
for program in Xvfb xwininfo xwd; do
    command -v "$program" >/dev/null ||
        { echo "$program is missing here (Debian: xvfb x11-utils x11-apps)" >&2; exit 2; }
done
commit=$(git -C "$here" rev-parse --verify "${2:-HEAD}^{commit}")
caption="Bindora (v1.01 was designed for 180 s association)"

mkdir -p "$1"
top=$(realpath "$1")
base=$top/base
proof=$top/proof
logs=/var/log/bindora-proof
for dir in "$base" "$proof"; do
    if fresh_root_mounted "$dir"; then
        echo "something is still mounted in ROOT/$(basename "$dir"): unmount it first" >&2
        exit 1
    fi
done

xvfb_pid=
x_config=
cleanup() {
    set +e
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    [[ -n $x_config ]] && rm -rf "$x_config"
    fresh_root_unmount "$proof"
    fresh_root_unmount "$base"
}
trap cleanup EXIT
# An interrupted proof still ends what runs in the root and undoes the mounts.
trap 'exit 130' INT
trap 'exit 143' TERM

# start_x: a private X server (Xvfb) for one step, DISPLAY set to it; fails when it does not
# come up. stop_x ends it.
start_x() {
    local display
    [[ -p $x_config/display ]] || mkfifo "$x_config/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$x_config/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 10 display <"$x_config/display" || return 1
    export DISPLAY=":$display"
}
stop_x() {
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

# keep_window_picture WINDOW FILE: the window's pixels in FILE (xwd). A window is listed before
# it is mapped, and the picture of one not yet viewable is refused: taken again. Two pictures
# in a row that agree end the wait (the window is painted and at rest); a window that never
# rests within some 20 s leaves its last picture. Fails when none could be taken.
keep_window_picture() {
    local window=$1 out=$2
    rm -f "$x_config/previous" "$out"
    for _ in $(seq 100); do
        sleep 0.2
        if [[ $(xwininfo -id "$window" 2>/dev/null) != *'Map State: IsViewable'* ]] ||
            ! xwd -silent -id "$window" >"$x_config/current" 2>/dev/null; then
            rm -f "$x_config/previous"
            continue
        fi
        cp "$x_config/current" "$out"
        if [[ -f $x_config/previous ]] && cmp -s "$x_config/previous" "$x_config/current"; then
            return 0
        fi
        mv "$x_config/current" "$x_config/previous"
    done
    [[ -s $out ]]
}

seconds_since() { echo $((SECONDS - $1)); }
minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
summary=()
note() {
    echo "== $*"
    summary+=("$*")
}

# 1. The fresh root: bootstrapped once, copied for every run.
if [[ -n $fresh ]]; then
    rm -rf --one-file-system "$base"
fi
if [[ ! -x $base/usr/bin/git ]]; then
    started=$SECONDS
    rm -rf --one-file-system "$base"
    fresh_root_bootstrap "$base"
    fresh_root_add_sources "$base"
    fresh_root_carry_network "$base"
    fresh_root_mount "$base"
    fresh_root_run "$base" apt-get update -qq
    fresh_root_run "$base" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends git ca-certificates >/dev/null
    fresh_root_run "$base" apt-get clean
    fresh_root_unmount "$base"
    rm -f "$base/etc/apt/apt.conf.d/99host-network"
    rm -rf "$base/etc/fresh-root"
    note "bootstrapped Debian $(cat "$base/etc/debian_version") minbase with git and" \
        "ca-certificates: $(minutes "$(seconds_since "$started")")"
fi
started=$SECONDS
rm -rf --one-file-system "$proof"
cp -a "$base" "$proof"
fresh_root_carry_network "$proof"
fresh_root_mount "$proof"
mkdir -p "$top/apt-archives/partial"
fresh_root_bind "$top/apt-archives" "$proof/var/cache/apt/archives"
mkdir -p "$proof$logs"
note "ROOT/proof made afresh (the last proof removed, ROOT/base copied):" \
    "$(minutes "$(seconds_since "$started")")"

# 2. The clone, made by the root's git from a bundle of the one commit.
bundle_repo=$(mktemp -d)
git init -q --bare "$bundle_repo"
git -C "$here" push -q "$bundle_repo" "$commit:refs/heads/proof"
git -C "$bundle_repo" bundle create -q "$proof/var/tmp/bindora.bundle" proof
rm -rf "$bundle_repo"
fresh_root_run "$proof" git clone -q --branch proof /var/tmp/bindora.bundle /root/bindora
rm "$proof/var/tmp/bindora.bundle"
note "cloned $(git -C "$here" log -1 --format='%h (%cs) %s' "$commit" | cut -c1-90)"
note "packages in the root before the commands: $(fresh_root_run "$proof" dpkg-query -W -f='.\n' | wc -l)"

# 3. run.sh: its own install, build and window, on a private X server.
x_config=$(mktemp -d)
start_x || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

started=$SECONDS
setsid chroot "$proof" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" "${fresh_root_env[@]}" \
    nice -n "$niceness" bash -c 'cd /root/bindora && exec bash scripts/run.sh' \
    </dev/null >"$proof$logs/run.log" 2>&1 &
run_pid=$!
window=
while kill -0 "$run_pid" 2>/dev/null && ((SECONDS - started < 3600)); do
    window=$(xwininfo -root -tree | awk -v caption="\"$caption\"" 'index($0, caption) {print $1; exit}')
    [[ -n $window ]] && break
    sleep 2
done
run_result=
if [[ -n $window ]]; then
    run_seconds=$(seconds_since "$started")
    keep_window_picture "$window" "$proof$logs/run-window.xwd" ||
        echo "no picture of the window could be taken" >&2
    geometry=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    run_result="PASS: the window \"$caption\" ($geometry) appeared after $(minutes "$run_seconds")"
    kill -TERM -- "-$run_pid" 2>/dev/null || true
    wait "$run_pid" 2>/dev/null || true
else
    run_seconds=$(seconds_since "$started")
    if kill -0 "$run_pid" 2>/dev/null; then
        kill -TERM -- "-$run_pid" 2>/dev/null || true
        wait "$run_pid" 2>/dev/null || true
        status="none, still running"
    else
        status=0
        wait "$run_pid" 2>/dev/null || status=$?
    fi
    run_result="FAIL: no window after $(minutes "$run_seconds") (run.sh exit status $status)"
    echo "-- the end of run.sh's output:" >&2
    tail -n 30 "$proof$logs/run.log" >&2
fi
stop_x
note "bash scripts/run.sh: $run_result"

# 4. test.sh, as a person would run it, its output shown and kept.
started=$SECONDS
set +e
fresh_root_run "$proof" nice -n "$niceness" bash -c 'cd /root/bindora && bash scripts/test.sh' \
    </dev/null 2>&1 | tee "$proof$logs/test.log"
test_status=${PIPESTATUS[0]}
set -e
test_seconds=$(seconds_since "$started")
if ((test_status == 0)); then
    test_result="PASS: exit status 0 after $(minutes "$test_seconds")"
else
    test_result="FAIL: exit status $test_status after $(minutes "$test_seconds")"
fi
note "bash scripts/test.sh: $test_result"

# 5. The package test.sh built, installed as the README says (apt-get pulls in its Depends),
# and the page's menu entry launched as a desktop launches it, on a private X server: the
# browser must show the page. xdg-open asks the desktop's default application for HTML, which,
# with no choice made, is the first browser in the applications' MIME cache: chromium, which
# refuses to run as root (and could not start its sandbox in a chroot). A root user therefore
# chooses firefox-esr, the root's x-www-browser, as a user chooses their browser.
page_step() {
    local debs title entry launcher_pid window='' status geometry
    debs=("$proof"/root/bindora/build/package-check/deb/bindora_*.deb)
    if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
        page_result="FAIL: test.sh left no one package in build/package-check/deb"
        return
    fi
    # shellcheck disable=SC2016 # $1 is the inner shell's: the package's file name
    if ! fresh_root_run "$proof" env DEBIAN_FRONTEND=noninteractive sh -c \
        'cd /root/bindora/build/package-check/deb && apt-get install -y "./$1"' sh \
        "$(basename "${debs[0]}")" </dev/null >"$proof$logs/page-install.log" 2>&1; then
        page_result="FAIL: apt-get install of $(basename "${debs[0]}") failed (page-install.log)"
        return
    fi
    note "apt-get install -y ./$(basename "${debs[0]}"): $(minutes "$(seconds_since "$started")")"
    entry=$(fresh_root_run "$proof" dpkg-query -L bindora | grep -m1 '^/usr/share/applications/.*\.Page\.desktop$')
    if [[ -z $entry ]]; then
        page_result="FAIL: the package installed no page entry"
        return
    fi
    title=$(grep -o -m1 '<title>[^<]*</title>' "$proof/root/bindora/dist/bindora.html")
    title=${title#<title>}
    title=${title%</title>}
    if [[ -z $title ]]; then
        page_result="FAIL: no <title> in dist/bindora.html"
        return
    fi
    if ! fresh_root_run "$proof" xdg-mime default firefox-esr.desktop text/html; then
        page_result="FAIL: xdg-mime could not make firefox-esr the browser for HTML"
        return
    fi
    if ! start_x; then
        stop_x
        page_result="FAIL: Xvfb did not start"
        return
    fi

    started=$SECONDS
    setsid chroot "$proof" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" "${fresh_root_env[@]}" \
        nice -n "$niceness" bash /root/bindora/tests/packaging/launch_desktop_entry.sh "$entry" \
        </dev/null >"$proof$logs/page.log" 2>&1 &
    launcher_pid=$!
    # xdg-open stays with the browser it started, or ends once it has handed the page over;
    # either way the window is what counts. One that ends in failure ends the wait.
    status=
    while ((SECONDS - started < 300)); do
        window=$(xwininfo -root -tree | awk -v title="$title" 'index($0, title) {print $1; exit}')
        [[ -n $window ]] && break
        if [[ -z $status ]] && ! kill -0 "$launcher_pid" 2>/dev/null; then
            status=0
            wait "$launcher_pid" || status=$?
            ((status == 0)) || break
        fi
        sleep 2
    done
    if [[ -n $window ]]; then
        keep_window_picture "$window" "$proof$logs/page-window.xwd" ||
            echo "no picture of the browser's window could be taken" >&2
        geometry=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
        page_result="PASS: the browser's window \"$title\" ($geometry) appeared after"
        page_result+=" $(minutes "$(seconds_since "$started")")"
    else
        page_result="FAIL: no browser window \"$title\" after $(minutes "$(seconds_since "$started")")"
        page_result+=" (the launcher's exit status: ${status:-none, still running})"
        echo "-- the end of the launcher's output:" >&2
        tail -n 30 "$proof$logs/page.log" >&2
    fi
    kill -TERM -- "-$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
    stop_x
}
started=$SECONDS
page_result="FAIL: the step did not finish"
set +e
page_step
set -e
note "the page's menu entry, from the installed package: $page_result"

version_of() {
    fresh_root_run "$proof" sh -c "command -v $1 >/dev/null && $1 --version 2>/dev/null | head -n 1" ||
        echo "not installed"
}
echo
echo "Summary (logs and the windows' pictures in ROOT/proof$logs)"
echo "  Debian $(cat "$proof/etc/debian_version") (minbase, debootstrapped); node $(version_of node)," \
    "npm $(version_of npm), $(version_of chromium), $(version_of firefox-esr)"
for line in "${summary[@]}"; do
    echo "  $line"
done
[[ $run_result == PASS* && $test_status -eq 0 && $page_result == PASS* ]]
