#!/usr/bin/env bash
# Builds the portable tarball (scripts/portable.sh) and plays it in a fresh root of
# each Debian release named (default: trixie), as a player's system would have it: the
# base system, fontconfig and the Liberation fonts, and the X11, Wayland, Mesa and
# sound client libraries a desktop has, but no SDL. Each root is made anew by
# scripts/lib/fresh-root.sh (from a pristine one kept under build/portable/roots, made
# once with debootstrap; delete it to make it anew, and with the packages downloaded
# before kept beside it), checked (tests/portable/check.sh) and removed; a root whose
# check failed is left for a look. KRYNDAL_PORTABLE_BUILD moves build/portable.
#
# Usage: tests/portable/run.sh [SUITE...]      (needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ "$(id -u)" != 0 ]]; then
    command -v sudo >/dev/null || { echo "${0##*/}: this needs root or sudo (debootstrap, chroot)" >&2; exit 1; }
    exec sudo --preserve-env=KRYNDAL_JOBS,KRYNDAL_DEBIAN_MIRROR,KRYNDAL_PORTABLE_BUILD bash "$0" "$@"
fi
suites=("${@:-trixie}")
build=$(mkdir -p "${KRYNDAL_PORTABLE_BUILD:-build/portable}" && cd "${KRYNDAL_PORTABLE_BUILD:-build/portable}" && pwd)
export KRYNDAL_ROOTS_CACHE=$build/roots
fresh_root=scripts/lib/fresh-root.sh

# The build's mounts first, on a stand-in root: they must leave the machine's as they were.
bash tests/portable/mounts.sh
scripts/portable.sh
tarball=$(ls "$build"/kryndal-*-linux-x86_64.tar.gz)

desktop_libraries=(fontconfig fonts-liberation libx11-6 libxcb1 libxext6 libxrandr2 libxcursor1
    libxi6 libxss1 libxfixes3 libxkbcommon0 libwayland-client0 libwayland-cursor0
    libwayland-egl1 libegl1 libegl-mesa0 libgl1-mesa-dri libgles2 libgl1 libpulse0)

for suite in "${suites[@]}"; do
    root=$build/check-$suite
    # A root left by a failed check goes first.
    if [[ -e $root ]]; then "$fresh_root" remove "$root"; fi
    "$fresh_root" make "$suite" "$root"
    # ALSA's library has another name from Debian 13 on.
    "$fresh_root" run "$root" env DEBIAN_FRONTEND=noninteractive sh -c "
        apt-get update -q &&
        apt-get install -y -q --no-install-recommends ${desktop_libraries[*]} \
            \$(apt-cache show libasound2t64 >/dev/null 2>&1 && echo libasound2t64 || echo libasound2)
    " >"$build/$suite.apt.log" 2>&1 ||
        { tail -n 5 "$build/$suite.apt.log" >&2; echo "portable check: apt-get failed in $suite" >&2; exit 1; }
    if chroot "$root" dpkg -l | grep -q ' libsdl2'; then
        echo "portable check: the $suite root has SDL installed; it must not" >&2
        exit 1
    fi
    bash tests/portable/check.sh "$tarball" "$root"
    "$fresh_root" remove "$root"
done
