#!/usr/bin/env bash
# Builds the portable tarball (scripts/portable.sh) and plays it in a fresh root of
# each Debian release named (default: trixie), as a player's system would have it: the
# base system, fontconfig and the Liberation fonts, and the X11, Wayland, Mesa and
# sound client libraries a desktop has, but no SDL. Each root is unpacked anew from a
# pristine one kept under build/portable/roots (made once with debootstrap; delete it
# to make it anew) and removed after its check (tests/portable/check.sh).
# KRYNDAL_PORTABLE_BUILD moves build/portable.
#
# Usage: tests/portable/run.sh [SUITE...]      (needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ "$(id -u)" != 0 ]]; then
    command -v sudo >/dev/null || { echo "${0##*/}: this needs root or sudo (debootstrap, chroot)" >&2; exit 1; }
    exec sudo --preserve-env=KRYNDAL_JOBS,KRYNDAL_DEBIAN_MIRROR,KRYNDAL_PORTABLE_BUILD bash "$0" "$@"
fi
mirror=${KRYNDAL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
suites=("${@:-trixie}")
build=${KRYNDAL_PORTABLE_BUILD:-build/portable}
cache=$build/roots
mkdir -p "$cache"

scripts/portable.sh
tarball=$(ls "$build"/kryndal-*-linux-x86_64.tar.gz)

desktop_libraries=(fontconfig fonts-liberation libx11-6 libxcb1 libxext6 libxrandr2 libxcursor1
    libxi6 libxss1 libxfixes3 libxkbcommon0 libwayland-client0 libwayland-cursor0
    libwayland-egl1 libegl1 libegl-mesa0 libgl1-mesa-dri libgles2 libgl1 libpulse0)
root=""
cleanup() {
    if [[ -n "$root" ]]; then
        for dir in dev/pts dev proc; do umount -l "$root/$dir" 2>/dev/null || true; done
        rm -rf "$root"
    fi
}
trap cleanup EXIT

for suite in "${suites[@]}"; do
    pristine=$cache/$suite.tar.gz
    if [[ ! -s $pristine ]]; then
        echo "portable check: making a pristine $suite root (once; kept as $pristine)"
        rm -rf "$cache/$suite.making"
        debootstrap --variant=minbase "$suite" "$cache/$suite.making" "$mirror" \
            >"$cache/$suite.debootstrap.log" 2>&1 ||
            { tail -n 5 "$cache/$suite.debootstrap.log" >&2; exit 1; }
        rm -f "$cache/$suite.making"/var/cache/apt/archives/*.deb
        tar -C "$cache/$suite.making" --numeric-owner -czf "$pristine" .
        rm -rf "$cache/$suite.making"
    fi
    root=$(cd "$cache" && pwd)/$suite
    rm -rf "$root"
    mkdir -p "$root"
    tar -C "$root" --numeric-owner -xzf "$pristine"
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    # ALSA's library has another name from Debian 13 on; the mirror's unstable may be a
    # snapshot older than this machine's clock.
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive sh -c "
        apt-get -o Acquire::Check-Valid-Until=false update -q &&
        apt-get install -y -q --no-install-recommends ${desktop_libraries[*]} \
            \$(apt-cache show libasound2t64 >/dev/null 2>&1 && echo libasound2t64 || echo libasound2)
    " >"$cache/$suite.apt.log" 2>&1 ||
        { tail -n 5 "$cache/$suite.apt.log" >&2; echo "portable check: apt-get failed in $suite" >&2; exit 1; }
    if chroot "$root" dpkg -l | grep -q ' libsdl2'; then
        echo "portable check: the $suite root has SDL installed; it must not" >&2
        exit 1
    fi
    for dir in dev/pts dev proc; do umount -l "$root/$dir"; done
    bash tests/portable/check.sh "$tarball" "$root"
    rm -rf "$root"
    root=""
done
