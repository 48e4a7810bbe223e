#!/usr/bin/env bash
# Builds the one download for any Linux: build/portable/kryndal-VERSION-linux-x86_64.tar.gz,
# the game with the libraries it needs beside it, for every distribution whose glibc
# is 2.29 or newer.
#
# Everything is built inside a Debian 11 (bullseye) root that this script makes itself
# with debootstrap under build/portable/ (kept, and reused by the next run): the
# oldest glibc the game supports, so the result runs on every newer one. SDL2,
# SDL2_ttf, SDL2_mixer, pixman and FreeType are built there from Debian 12's
# (bookworm's) source packages (apt-get source): bullseye's SDL 2.0.14 lacks calls the
# game makes (SDL_ResetKeyboard, SDL_SoftStretchLinear), and bookworm's are the
# versions the game is tested with on Debian 12. SDL opens X11, Wayland, ALSA,
# PulseAudio and PipeWire itself when it needs them, and so does the game: those
# stay the system's. libstdc++ and libgcc are linked into the game.
#
# Needs root or sudo (debootstrap, chroot), about 1.5 GB of disk and the Debian mirror.
# Options: --fresh makes the root anew. KRYNDAL_PORTABLE_BUILD moves build/portable.
set -euo pipefail
cd "$(dirname "$0")/.."

fresh=false
case "${1:-}" in
    "") ;;
    --fresh) fresh=true ;;
    *) echo "usage: $0 [--fresh]" >&2; exit 2 ;;
esac

mirror=${KRYNDAL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
jobs=${KRYNDAL_JOBS:-$(nproc)}
out=$(mkdir -p "${KRYNDAL_PORTABLE_BUILD:-build/portable}" && cd "${KRYNDAL_PORTABLE_BUILD:-build/portable}" && pwd)
root=$out/root
version=$(sed -n 's/^project(kryndal VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=kryndal-$version-linux-x86_64
mkdir -p "$out"

if [[ "$(id -u)" != 0 ]]; then
    command -v sudo >/dev/null || { echo "${0##*/}: this needs root or sudo (debootstrap, chroot)" >&2; exit 1; }
    exec sudo --preserve-env=KRYNDAL_JOBS,KRYNDAL_DEBIAN_MIRROR,KRYNDAL_PORTABLE_BUILD bash "$0" "$@"
fi
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap
fi

unmount_root() {
    for dir in dev/pts dev/shm dev sys proc src; do
        if mountpoint -q "$root/$dir" 2>/dev/null; then umount -l "$root/$dir"; fi
    done
}
trap unmount_root EXIT

if $fresh || [[ ! -e "$root/.kryndal-ready" ]]; then
    unmount_root
    rm -rf "$root"
    echo "portable: making a Debian 11 root in $root"
    debootstrap --variant=minbase bullseye "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
        { echo "portable: debootstrap failed, see $out/debootstrap.log" >&2; exit 1; }
fi
mount -t proc proc "$root/proc"
# Slaves of the machine's own /sys and /dev: on a machine whose mounts are shared (as
# systemd makes them), unmounting the root's copies would otherwise unmount the
# machine's /sys/fs/cgroup and the rest below /sys too.
mount --rbind /sys "$root/sys"
mount --make-rslave "$root/sys"
mount --bind /dev "$root/dev"
mount --make-slave "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mkdir -p "$root/src"
mount --bind "$PWD" "$root/src"
mount -o remount,bind,ro "$root/src"

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive JOBS="$jobs" "$@"; }

if [[ ! -e "$root/.kryndal-ready" ]]; then
    echo "portable: installing the build tools in the root"
    # The bookworm deb-src line serves the newer libraries' sources; no bookworm
    # binary package is installed.
    cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bullseye main
deb-src $mirror bookworm main
EOF
    in_root apt-get update -q >"$out/apt.log" 2>&1
    in_root apt-get install -y -q --no-install-recommends \
        build-essential cmake pkg-config dpkg-dev ca-certificates file patchelf \
        libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev libxfixes-dev \
        libxkbcommon-dev libwayland-dev wayland-protocols libegl-dev libgl-dev \
        libasound2-dev libpulse-dev libpipewire-0.3-dev libdbus-1-dev libudev-dev \
        libfontconfig1-dev libxcb1-dev libpng-dev >>"$out/apt.log" 2>&1 ||
        { echo "portable: apt-get failed in the root, see $out/apt.log" >&2; exit 1; }
    touch "$root/.kryndal-ready"
fi

echo "portable: building the libraries and the game in the root (log: $out/build.log)"
if ! in_root bash /src/scripts/lib/portable-build.sh "$version" >"$out/build.log" 2>&1; then
    tail -n 30 "$out/build.log" >&2
    echo "portable: the build in the root failed, see $out/build.log" >&2
    exit 1
fi
rm -f "$out/$name.tar.gz"
cp "$root/work/$name.tar.gz" "$out/"
# The tarball belongs to the user who asked through sudo; the root stays root's.
if [[ -n "${SUDO_UID:-}" ]]; then
    chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$out/$name.tar.gz"
fi
echo "portable: $out/$name.tar.gz ($(du -k "$out/$name.tar.gz" | cut -f1) KB)"
