#!/usr/bin/env bash
# Runs the pads-and-focus test under an Xvfb of its own with openbox managing it.
# Usage: tests/e2e/pad_focus.sh TEST_PROGRAM   (exits 77 when a tool is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/openbox.sh"
program=${1:?usage: pad_focus.sh TEST_PROGRAM}
require_tools Xvfb openbox wmctrl xmessage xdotool
work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
trap 'stop_processes "$openbox_pid" "$xvfb_pid"; rm -rf "$work"' EXIT
start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
start_openbox "$work" || { echo "FAIL: openbox did not come up"; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work"
"$program"
