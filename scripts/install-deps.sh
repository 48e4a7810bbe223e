#!/usr/bin/env bash
# Installs what the game needs to build and run on Debian 12 (and, with --tests,
# what the test suite needs too). Uses sudo when not run as root.
set -euo pipefail

packages=(cmake g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libfontconfig-dev fonts-liberation)
if [[ "${1:-}" == "--tests" ]]; then
    packages+=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
               clang-14 libclang-rt-14-dev dpkg-dev appstream desktop-file-utils file)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$package")
    fi
done
if (( ${#missing[@]} == 0 )); then
    exit 0
fi

as_root=()
if [[ "$(id -u)" != 0 ]]; then
    as_root=(sudo)
fi
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
