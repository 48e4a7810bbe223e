#!/usr/bin/env bash
# The real game under Xvfb with the present-time probe loaded: once the window is up
# and settled, no frame on the title and none in play waits on a reply from the X
# server beyond the one SDL's own present waits on (it syncs after putting the
# image). A round trip on the frame's path, such as asking whether the window is
# seen every frame, shows in every frame.
#
# Usage: tests/e2e/no_round_trip.sh KRYNDAL PROBE_LIBRARY   (exits 77 without Xvfb or xdotool)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
game_bin=${1:?usage: no_round_trip.sh KRYNDAL PROBE_LIBRARY}
probe=${2:?usage: no_round_trip.sh KRYNDAL PROBE_LIBRARY}
require_tools Xvfb xdotool
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap 'stop_processes "$game_pid" "$xvfb_pid"; rm -rf "$work"' EXIT
start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
export XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

log="$work/probe.log"
LD_PRELOAD="$(preload_for "$game_bin" "$probe")" KRYNDAL_PROBE_LOG="$log" "$game_bin" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window_up() { window=$(xdotool search --name '^Kryndal' 2>/dev/null | head -n1) && [[ -n $window ]]; }
wait_until 20 window_up || { echo "FAIL: the game's window did not appear"; cat "$work/game.err"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null

presents() { [[ -s $log ]] && wc -l <"$log" || echo 0; }
# Frames presented over a few seconds once everything asked of the window is done:
# each one's replies outside its present, the worst of them, and how many frames.
look() {  # look WHAT
    sleep 2  # what the last action set going (focus, a new level) is over and logged
    local from
    from=$(presents)
    sleep 3
    local line
    line=$(awk -v from="$from" 'NR > from && $1 == "P" { n++; if ($6 > 0) late++; if ($6 > worst) worst = $6 }
        END { printf "%d %d %d\n", n, late + 0, worst + 0 }' "$log")
    read -r frames with_replies worst <<<"$line"
    echo "$1: $frames frames, $with_replies of them waited on a reply outside the present (at most $worst)"
    check "$1: frames were presented" test "$frames" -ge 60
    check "$1: no frame waits on the X server" test "$with_replies" -eq 0
}

look "on the title"
xdotool key space
xdotool keydown Left
sleep 0.5
xdotool keyup Left
look "in play"
check "the game still runs" game_alive
terminate_game
check "the game ended by SIGTERM with status 0 (it was $status)" test "$status" = 0
exit $((failures > 0))
