#!/usr/bin/env bash
# Fresh Debian roots for trying the project as a newcomer on another release would.
#
#   fresh-root.sh make SUITE DIR     unpack a pristine minimal root of SUITE (bookworm,
#                                    trixie, sid, ...) into DIR, which must not exist; the
#                                    pristine root is made once with debootstrap
#                                    --variant=minbase and kept as a tarball
#   fresh-root.sh run DIR COMMAND... run COMMAND inside DIR as root, with /proc, /sys and
#                                    /dev mounted there for the command's time only
#                                    (unmounted however it ends); its status is the
#                                    command's
#   fresh-root.sh remove DIR         delete a root made by make (refuses a mounted one)
#
# The tarballs are kept in KRYNDAL_ROOTS_CACHE (default: build/roots in the checkout),
# as SUITE.tar.gz; delete one to make it anew. Packages a command downloads inside
# a root are kept beside them (in SUITE-debs/) and put in the next fresh root's apt
# archive folder, so that it installs the same packages without fetching them again
# (apt still fetches what is newer on the mirror).
# KRYNDAL_DEBIAN_MIRROR names the mirror (default: http://deb.debian.org/debian).
# Needs root (through sudo when not root) and debootstrap.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/as-root.sh"
cache="${KRYNDAL_ROOTS_CACHE:-$here/../../build/roots}"
mirror="${KRYNDAL_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

die() {
    echo "fresh-root: $*" >&2
    exit 1
}

usage() {
    echo "usage: $0 make SUITE DIR | run DIR COMMAND... | remove DIR" >&2
    exit 2
}

# Re-run this script as root when it is not, so that every step below is root's.
# The cache folder is made first as the user, so that the build folder stays theirs.
if [[ "$(id -u)" != 0 ]]; then
    mkdir -p "$cache" 2>/dev/null || true
    as_root env KRYNDAL_ROOTS_CACHE="$cache" KRYNDAL_DEBIAN_MIRROR="$mirror" bash "$0" "$@"
    exit
fi

# The kept tarballs and packages belong to the user who asked through sudo, so that
# removing the build folder needs no root; the roots themselves stay root's.
give_back() {  # give_back PATH...
    if [[ -n "${SUDO_UID:-}" && -n "${SUDO_GID:-}" ]]; then
        chown -R "$SUDO_UID:$SUDO_GID" "$@"
    fi
}

make_root() {  # make_root SUITE DIR
    local suite="$1" dir="$2"
    [[ "$suite" =~ ^[a-z0-9-]+$ ]] || die "not a Debian suite name: $suite"
    [[ -e "$dir" ]] && die "$dir already exists; a fresh root needs a new folder"
    if [[ ! -d "$cache" ]]; then
        mkdir -p "$cache"
        [[ -z "${SUDO_UID:-}" ]] || chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$cache"
    fi
    local tarball="$cache/$suite.tar.gz"
    if [[ ! -s "$tarball" ]]; then
        command -v debootstrap >/dev/null || die "debootstrap is missing (apt-get install debootstrap)"
        local scratch="$cache/$suite.making"
        rm -rf "$scratch"
        echo "fresh-root: making a pristine $suite root with debootstrap (once; kept as $tarball)"
        if ! debootstrap --variant=minbase "$suite" "$scratch" "$mirror" >"$cache/$suite.debootstrap.log" 2>&1; then
            tail -n 5 "$cache/$suite.debootstrap.log" >&2
            rm -rf "$scratch"
            die "debootstrap of $suite from $mirror failed (log: $cache/$suite.debootstrap.log)"
        fi
        # debootstrap leaves its downloads in the root's apt archive; a pristine root
        # has none, as a freshly installed system has none.
        rm -f "$scratch"/var/cache/apt/archives/*.deb
        tar -C "$scratch" --numeric-owner -czf "$tarball.part" .
        mv "$tarball.part" "$tarball"
        rm -rf "$scratch"
        give_back "$cache/$suite.tar.gz" "$cache/$suite.debootstrap.log"
    fi
    mkdir -p "$dir"
    tar -C "$dir" --numeric-owner -xzf "$tarball"
    # A mirror that serves a snapshot of the archive older than this machine's clock
    # has Release files past their Valid-Until date (unstable's are valid a week);
    # apt refuses those unless told.
    echo 'Acquire::Check-Valid-Until "false";' >"$dir/etc/apt/apt.conf.d/99fresh-root-snapshot"
    # debootstrap writes no hosts file; sudo inside would complain that it cannot
    # find the machine's own name.
    grep -qs "$(hostname)" "$dir/etc/hosts" ||
        printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$(hostname)" >>"$dir/etc/hosts"
    echo "$suite" >"$dir/.fresh-root-suite"
}

mounted_under() {  # mounted_under DIR: the mount points at or under DIR, deepest first
    local dir
    dir="$(realpath "$1")"
    awk -v d="$dir" '$2 == d || index($2, d "/") == 1 { print $2 }' /proc/self/mounts | sort -r
}

unmount_all() {  # unmount_all DIR
    local point
    while read -r point; do
        [[ -n "$point" ]] && { umount "$point" 2>/dev/null || umount -l "$point"; }
    done < <(mounted_under "$1")
}

keep_debs() {  # keep_debs FROM TO: link (or copy) the packages FROM has and TO lacks into TO
    local deb
    for deb in "$1"/*.deb; do
        [[ -f "$deb" && ! -e "$2/${deb##*/}" ]] || continue
        ln "$deb" "$2/" 2>/dev/null || cp "$deb" "$2/"
    done
}

run_in_root() {  # run_in_root DIR COMMAND...
    local dir="$1"
    shift
    [[ -f "$dir/.fresh-root-suite" ]] || die "$dir is not a root made by '$0 make'"
    (($# > 0)) || usage
    local suite debs
    suite="$(cat "$dir/.fresh-root-suite")"
    debs="$cache/$suite-debs"
    mkdir -p "$debs"
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
    trap 'unmount_all "$dir"' EXIT
    trap 'exit 130' INT TERM
    mount -t proc proc "$dir/proc"
    mount -t sysfs sysfs "$dir/sys"
    mount --bind /dev "$dir/dev"
    mount --bind /dev/pts "$dir/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$dir/dev/shm"
    keep_debs "$debs" "$dir/var/cache/apt/archives"
    local status=0
    chroot "$dir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" || status=$?
    unmount_all "$dir"
    keep_debs "$dir/var/cache/apt/archives" "$debs"
    give_back "$debs"
    trap - EXIT
    return "$status"
}

remove_root() {  # remove_root DIR
    local dir="$1"
    [[ -f "$dir/.fresh-root-suite" ]] || die "$dir is not a root made by '$0 make'"
    [[ -z "$(mounted_under "$dir")" ]] || die "$dir still has mounts; not removing it"
    rm -rf --one-file-system "$dir"
}

case "${1:-}" in
    make) (($# == 3)) || usage; make_root "$2" "$3" ;;
    run) (($# >= 3)) || usage; dir="$2"; shift 2; run_in_root "$dir" "$@" ;;
    remove) (($# == 2)) || usage; remove_root "$2" ;;
    *) usage ;;
esac
