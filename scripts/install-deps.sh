#!/usr/bin/env bash
# Installs what the game needs to build and run on Debian 13 or 12; with --package, also
# what making and checking its Debian package needs; with --tests, everything the
# test suite needs (packaging included). Uses sudo when not run as root.
#
# Packages go in with --no-install-recommends, so every tool the build calls is
# named here, even those a full install would bring along (make comes with cmake
# only as a recommendation).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/as-root.sh"

usage() {
    echo "usage: $0 [--package | --tests]" >&2
    exit 2
}

# The game calls Xlib, xcb, libwayland-client and ALSA itself too (to find the
# display and to keep their messages to one line), not only through SDL; pixman
# scales the picture into a window of another size.
build=(make cmake g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
       libfontconfig-dev libx11-dev libxcb1-dev libwayland-dev libasound2-dev libpng-dev
       libpixman-1-dev fonts-liberation)
# dpkg-shlibdeps (dpkg-dev) finds the package's library dependencies, and it reads
# the binary's libraries through file; lintian and the validators check the result.
package=(dpkg-dev file lintian appstream desktop-file-utils)
# hardening-check comes with devscripts; git copies the sources for the test that
# builds the package twice.
# The window and fault tests also start Weston (with the decoration plugin SDL's
# Wayland windows use), print a hung game's stacks with gdb, and give an X server a
# cookie the game lacks with xauth (only recommended by xvfb); the desktop tests
# run the window under openbox and ask it for fullscreen through wmctrl, under i3
# on its workspaces, and on two heads of a Xephyr, and start a compositor over it.
tests=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
       clang libclang-rt-dev devscripts git weston libdecor-0-plugin-1-cairo gdb xauth
       openbox wmctrl i3-wm xserver-xephyr xcompmgr)
# The fault table runs a real PulseAudio server (a null sink) and asks it, through
# pactl, whether the game's sound is open on it; with the server's package
# installed, as on most desktops, libpulse says more of its own on standard error.
tests+=(pulseaudio pulseaudio-utils)
# The newcomer's check makes a fresh Debian root to build and test in.
tests+=(debootstrap)

packages=("${build[@]}")
case "${1:-}" in
    "") ;;
    --package) packages+=("${package[@]}") ;;
    --tests) packages+=("${package[@]}" "${tests[@]}") ;;
    *) usage ;;
esac

missing=()
for name in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$name")
    fi
done
if (( ${#missing[@]} == 0 )); then
    exit 0
fi

if [[ "$(id -u)" != 0 ]] && ! command -v sudo > /dev/null; then
    echo "install-deps: these packages are missing and installing them needs root or sudo: ${missing[*]}" >&2
    exit 1
fi
echo "install-deps: installing ${missing[*]}"
as_root apt-get update
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
