#!/usr/bin/env bash
# Runs the real-window exactness check on a display of its own: the tour in an
# untouched 800 × 600 window, then the window resized, unmapped and mapped again from
# outside with no window manager, as a tiling one or any X client may do, read back
# after each step against one whole stretch of the full repaint.
#
# Usage: tests/e2e/window_exact.sh WINDOW_EXACT   (exits 77 when Xvfb is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

check_bin=${1:?usage: window_exact.sh WINDOW_EXACT}
require_tools Xvfb

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    stop_processes "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
export XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
"$check_bin"
tour=$?
"$check_bin" --desktop storm 640x480 799x599 hide ask:400x300 show 900x601 800x600
desktop=$?
((tour == 0 && desktop == 0))
