# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the fresh-root proofs beside it (run as root): a minimal Debian 12 root made with
# debootstrap, the file systems programs inside it need, and the host's network settings for
# apt and npm carried into it. A host without such settings needs none of them.

fresh_root_mounts=()
fresh_root_env=()

# fresh_root_bootstrap ROOT: a minbase Debian 12 in ROOT, unless ROOT already holds one.
fresh_root_bootstrap() {
    local root=$1 proxy=
    [[ -x $root/usr/bin/apt-get ]] && return 0
    if ! command -v debootstrap >/dev/null; then
        echo "debootstrap is missing: apt-get install debootstrap" >&2
        return 1
    fi
    # debootstrap downloads with wget, which takes the proxy from the environment; apt's own
    # setting is the one this host uses for the archive.
    eval "$(apt-config shell proxy Acquire::http::Proxy 2>/dev/null || true)"
    if [[ -n $proxy && $proxy != DIRECT && -z ${http_proxy:-} ]]; then
        http_proxy=$proxy debootstrap --variant=minbase bookworm "$root"
    else
        debootstrap --variant=minbase bookworm "$root"
    fi
}

# fresh_root_add_sources ROOT: the archive's update and security suites beside the release, as
# the installer sets up a Debian 12 machine (debootstrap writes the release alone).
fresh_root_add_sources() {
    local root=$1 line uri
    line=$(grep -m1 '^deb ' "$root/etc/apt/sources.list")
    uri=$(awk '{print $2}' <<<"$line")
    grep -q ' bookworm-updates ' "$root/etc/apt/sources.list" && return 0
    cat >>"$root/etc/apt/sources.list" <<SOURCES
deb $uri bookworm-updates main
deb $uri-security bookworm-security main
SOURCES
}

# fresh_root_carry_network ROOT: the host's apt proxy and archive-date settings, and the extra
# certificate authorities npm must trust (NODE_EXTRA_CA_CERTS), copied into ROOT when the host
# has them; fresh_root_run passes them on to the commands it runs.
fresh_root_carry_network() {
    local root=$1 variable
    apt-config dump 2>/dev/null |
        grep -E '^Acquire::((https?|ftp)::Proxy|Check-Valid-Until|Check-Date)[ :]' \
            >"$root/etc/apt/apt.conf.d/99host-network" || true
    [[ -s $root/etc/apt/apt.conf.d/99host-network ]] || rm -f "$root/etc/apt/apt.conf.d/99host-network"
    fresh_root_env=()
    if [[ -n ${NODE_EXTRA_CA_CERTS:-} && -r $NODE_EXTRA_CA_CERTS ]]; then
        mkdir -p "$root/etc/fresh-root"
        cp "$NODE_EXTRA_CA_CERTS" "$root/etc/fresh-root/extra-ca.pem"
        fresh_root_env+=(NODE_EXTRA_CA_CERTS=/etc/fresh-root/extra-ca.pem)
    fi
    for variable in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
        [[ -n ${!variable:-} ]] && fresh_root_env+=("$variable=${!variable}")
    done
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# fresh_root_mount ROOT: /proc, /sys, /dev with /dev/pts and a /dev/shm of its own (Chromium
# keeps its shared memory there), and the host's /tmp. An X server claims its display number
# with a lock file in /tmp while its socket lives in the network namespace, which a chroot
# shares with the host: with a /tmp of its own, an X server in the root could take a number
# the host's servers already use.
fresh_root_mount() {
    local root=$1
    mount -t proc proc "$root/proc"
    fresh_root_mounts+=("$root/proc")
    mount -t sysfs sysfs "$root/sys"
    fresh_root_mounts+=("$root/sys")
    mount --bind /dev "$root/dev"
    fresh_root_mounts+=("$root/dev")
    mount --bind /dev/pts "$root/dev/pts"
    fresh_root_mounts+=("$root/dev/pts")
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    fresh_root_mounts+=("$root/dev/shm")
    mount --bind /tmp "$root/tmp"
    fresh_root_mounts+=("$root/tmp")
}

# fresh_root_bind FOLDER ROOT_FOLDER: one more host folder inside the root.
fresh_root_bind() {
    mkdir -p "$2"
    mount --bind "$1" "$2"
    fresh_root_mounts+=("$2")
}

# fresh_root_unmount ROOT: ends what still runs inside ROOT, then undoes every mount made
# above, last first. Safe to call at any point and more than once.
fresh_root_unmount() {
    local root=$1 process i
    for process in /proc/[0-9]*; do
        if [[ $(readlink "$process/root" 2>/dev/null) == "$root" ]]; then
            kill -KILL "${process#/proc/}" 2>/dev/null || true
        fi
    done
    for ((i = ${#fresh_root_mounts[@]} - 1; i >= 0; i--)); do
        umount "${fresh_root_mounts[$i]}" 2>/dev/null || umount -l "${fresh_root_mounts[$i]}" || true
    done
    fresh_root_mounts=()
}

# fresh_root_mounted DIR: whether anything is mounted at or below DIR.
fresh_root_mounted() {
    awk -v dir="$1" '$5 == dir || index($5, dir "/") == 1 {found = 1} END {exit !found}' \
        /proc/self/mountinfo
}

# fresh_root_run ROOT COMMAND [ARGUMENT...]: COMMAND as root inside ROOT, with a clean
# environment, as a login on a fresh machine would have it.
fresh_root_run() {
    local root=$1
    shift
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 "${fresh_root_env[@]}" "$@"
}
