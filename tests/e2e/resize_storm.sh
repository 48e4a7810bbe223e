#!/usr/bin/env bash
# The game's window resized from outside while it plays, under Xvfb with no window
# manager, as a tiling window manager or any X client may do to it: twenty times to
# 640 × 480 and back to 800 × 600, each size held about 0.2 s, then SIGTERM. The game
# must end with status 0 and print nothing at all: every size change makes SDL
# replace the window's surface, and a canvas that took the new one for the old one
# repainted or presented places outside it.
#
# Usage: tests/e2e/resize_storm.sh KRYNDAL [CYCLES]   (exits 77 when a tool is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

game_bin=${1:?usage: resize_storm.sh KRYNDAL [CYCLES]}
cycles=${2:-20}
caption="Kryndal: Marnek Edition"

require_tools Xvfb xdotool xwininfo

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    stop_processes "$game_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
export XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# The window's size as the X server has it, "W H".
window_size() {  # window_size WINDOW
    xwininfo -id "$1" 2>/dev/null | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { if (w) print w, h }'
}
size_is() {  # size_is WINDOW W H
    [[ "$(window_size "$1")" == "$2 $3" ]]
}

"$game_bin" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_window 30 --name "^${caption}\$")
if [[ -z "$window" ]]; then
    fail "the game's window did not appear"
    exit 1
fi
# No window manager: the game takes the keyboard from us, then a game starts.
xdotool windowfocus --sync "$window"
xdotool key space
xdotool keydown Left

# One cycle: each size asked for, seen by the X server (the game's own loop is then
# what answers it), and held for a few of the game's frames.
done_cycles=0
for cycle in $(seq "$cycles"); do
    for size in "640 480" "800 600"; do
        game_alive || break 2
        # shellcheck disable=SC2086
        xdotool windowsize "$window" $size 2>>"$work/xdotool.log"
        # shellcheck disable=SC2086
        wait_until 5 size_is "$window" $size || fail "cycle $cycle: the window never became ${size/ / × }"
        # Held for about 0.2 s, as a player dragging a window edge would: not a wait for
        # anything, the game goes on painting meanwhile.
        sleep 0.2
    done
    game_alive && done_cycles=$cycle
    ((cycle == 10)) && xdotool keyup Left keydown Right
done
xdotool keyup Right 2>/dev/null
check "the game lived through $done_cycles of $cycles resize cycles" test "$done_cycles" -eq "$cycles"

terminate_game
check "SIGTERM ends the game with status 0 (got $status)" test "$status" = 0
check "nothing is printed on standard output" test ! -s "$work/out"
check "nothing is printed on standard error" test ! -s "$work/err"
sed 's/^/   | /' "$work/out" "$work/err"

if ((failures > 0)); then
    echo "$failures resize check(s) failed"
    exit 1
fi
echo "the game lived through $cycles resize cycles from outside and ended cleanly"
