#!/usr/bin/env bash
# Runs the two-windows test of the X11 watch under an Xvfb of its own.
# Usage: tests/e2e/x11_watch_windows.sh TEST_PROGRAM   (exits 77 without Xvfb)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:?usage: x11_watch_windows.sh TEST_PROGRAM}
require_tools Xvfb
work=$(mktemp -d)
xvfb_pid=""
trap 'stop_processes "$xvfb_pid"; rm -rf "$work"' EXIT
start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
"$program"
