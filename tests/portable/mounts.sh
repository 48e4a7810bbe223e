#!/usr/bin/env bash
# Checks that scripts/portable.sh leaves the machine's own mounts as it found them
# on a machine whose mounts are shared, as systemd makes them at boot (a chroot or a
# container often has private ones, where a fault here cannot show). The script runs
# on a stand-in build root marked ready, whose build fails at once, inside a mount
# namespace of its own where /sys and /dev are shared; the namespace's mount table
# must be the same before and after. Unmounting a copy of /sys made with --rbind, for one,
# unmounts the machine's /sys/fs/cgroup and the rest below /sys unless the copy is a
# slave of it.
#
# Usage: tests/portable/mounts.sh    (needs root: unshare, mount)
set -euo pipefail
cd "$(dirname "$0")/../.."
[[ "$(id -u)" == 0 ]] || { echo "${0##*/}: this needs root (unshare, mount)" >&2; exit 1; }
command -v unshare >/dev/null || { echo "${0##*/}: unshare (util-linux) is missing" >&2; exit 1; }

stand_in=$(mktemp -d)
trap 'rm -rf "$stand_in"' EXIT
mkdir -p "$stand_in/root/proc" "$stand_in/root/sys" "$stand_in/root/dev"
touch "$stand_in/root/.kryndal-ready"

# A namespace of its own whose copies are made private before anything is mounted,
# so that nothing done in it reaches the machine ("/" is no mount point in a chroot,
# so it may stay as it is); then its /sys and /dev, what the script binds, made
# shared among themselves. Its table: the mount points, less the stand-in's own.
unshare --mount --propagation unchanged bash -c '
    mount --make-rprivate / 2>/dev/null || true
    { mount --make-rprivate /sys && mount --make-rprivate /dev; } ||
        { echo "FAIL: /sys and /dev must be mount points"; exit 1; }
    # One mount below /sys of its own, so that a chroot whose /sys has none (a fresh
    # sysfs) shows the fault as well as a machine with its cgroups there.
    mount -t tmpfs kryndal-stand-in /sys/fs/cgroup
    mount --make-rshared /sys && mount --make-rshared /dev
    table() { awk -v d="$1/" "index(\$2, d) != 1 { print \$2, \$3 }" /proc/self/mounts | sort; }
    table "$1" >"$1/before"
    KRYNDAL_PORTABLE_BUILD="$1" bash scripts/portable.sh >"$1/portable.log" 2>&1 || true
    grep -q "building the libraries" "$1/portable.log" ||
        { cat "$1/portable.log"; echo "FAIL: portable.sh stopped before its build"; exit 1; }
    table "$1" >"$1/after"
    if ! diff "$1/before" "$1/after" >"$1/diff"; then
        echo "FAIL: scripts/portable.sh changed the machine'"'"'s own mounts (< gone, > new):"
        cat "$1/diff"
        exit 1
    fi
    if awk -v d="$1/" "index(\$2, d) == 1" /proc/self/mounts | grep -q .; then
        echo "FAIL: scripts/portable.sh left mounts in its root"
        exit 1
    fi
' _ "$stand_in"
echo "portable mounts: the machine's own mounts were left as they were"
