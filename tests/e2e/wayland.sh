#!/usr/bin/env bash
# The game on a native Wayland session: Weston, with its X11 backend, runs nested in
# Xvfb; the game is started with SDL's Wayland driver, its title screen is looked
# for in a screenshot of Weston's output window, its CPU use on the title screen is
# reported, and Q quits it.
#
# Usage: tests/e2e/wayland.sh KRYNDAL   (exits 77 when a tool is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

game_bin=${1:?usage: wayland.sh KRYNDAL}
require_tools Xvfb weston xdotool import convert

work=$(mktemp -d)
xvfb_pid=""
weston_pid=""
game_pid=""
cleanup() {
    stop_processes "$game_pid" "$weston_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
runtime="$work/runtime"
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --socket=kryndal-test \
    --width=900 --height=700 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [[ -S "$runtime/kryndal-test" ]] && break
    sleep 0.05
done
# Weston names its window only in _NET_WM_NAME; its class is stable.
output=$(timeout 20 xdotool search --sync --class "^Weston Compositor$" 2>/dev/null | head -n1)
if [[ ! -S "$runtime/kryndal-test" || -z "$output" ]]; then
    echo "FAIL: Weston did not come up"
    tail -n 20 "$work/weston.log"
    exit 1
fi

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=kryndal-test SDL_VIDEODRIVER=wayland \
    SDL_AUDIODRIVER=dummy "$game_bin" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

# The title's big green letters, counted in Weston's output window.
title_pixels() {
    import -window "$output" "$work/weston.png" 2>/dev/null || { echo 0; return; }
    convert "$work/weston.png" -alpha off -depth 8 txt:- |
        awk -F'[ ,:()]+' '!/^#/ && $3 == 50 && $4 == 255 && $5 == 50 { n++ } END { print n + 0 }'
}
green=0
for _ in $(seq 60); do
    kill -0 "$game_pid" 2>/dev/null || break
    green=$(title_pixels)
    ((green > 1000)) && break
    sleep 0.5
done
check "the title screen is drawn in Weston's output ($green title pixels)" test "$green" -gt 1000

# CPU on the title screen: the game's user and system time over five seconds.
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat" 2>/dev/null; }
if kill -0 "$game_pid" 2>/dev/null; then
    hz=$(getconf CLK_TCK)
    first=$(ticks)
    sleep 5
    last=$(ticks)
    awk -v a="$first" -v b="$last" -v hz="$hz" \
        'BEGIN { printf "   the game'"'"'s CPU on Weston: %.1f%% of one core (title screen)\n", (b - a) * 100 / hz / 5 }'
fi

# Weston gives the new window the keyboard; X11 gives it to Weston's window.
xdotool windowfocus --sync "$output" 2>/dev/null
xdotool key q
status=124
for _ in $(seq 300); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        wait "$game_pid"
        status=$?
        break
    fi
    sleep 0.05
done
game_pid_left=$game_pid
game_pid=""
if ((status == 124)); then
    kill "$game_pid_left" 2>/dev/null
    wait "$game_pid_left" 2>/dev/null
fi
check "Q quits the game with status 0 (got $status)" test "$status" -eq 0
check "nothing is printed on standard error" test ! -s "$work/game.err"
sed 's/^/   | /' "$work/game.err"

if ((failures > 0)); then
    echo "$failures Wayland check(s) failed"
    exit 1
fi
echo "the game plays on Wayland"
