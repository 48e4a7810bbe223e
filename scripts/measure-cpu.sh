#!/usr/bin/env bash
# Measures the CPU time and peak memory of the game in play against a bare SDL loop
# that only clears, lines and presents an 800 x 600 window at 60 fps, both running
# side by side on one Xvfb display for the same stretch of time.
#
# Usage: scripts/measure-cpu.sh [BUILD_DIR] [SECONDS]
#   BUILD_DIR holds kryndal and bench/kryndal_bare_loop (default: build)
#   SECONDS   how long both are measured for (default: 10)
# Exits 1 when the game takes more than MAX_RATIO (default 2) times the bare loop's
# CPU time or its peak resident memory passes MAX_RSS_MB (default 40); exits 2 when
# the measurement itself could not be made.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

build_dir=${1:-build}
seconds=${2:-10}
max_ratio=${MAX_RATIO:-2}
max_rss_mb=${MAX_RSS_MB:-40}
caption="Kryndal: Marnek Edition"

game_bin="$build_dir/kryndal"
bare_bin="$build_dir/bench/kryndal_bare_loop"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "measure-cpu: $tool is not installed" >&2; exit 2; }
done
for bin in "$game_bin" "$bare_bin"; do
    [[ -x "$bin" ]] || { echo "measure-cpu: $bin is not built" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
bare_pid=""
cleanup() {
    for pid in "$game_pid" "$bare_pid" "$xvfb_pid"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || { echo "measure-cpu: Xvfb did not start" >&2; exit 2; }
export XDG_RUNTIME_DIR="$work"
# No sound card under Xvfb; the dummy driver still runs the mixer as a real one would.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# Peak resident memory in kB.
peak_rss_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

"$game_bin" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
"$bare_bin" >"$work/bare.out" 2>"$work/bare.err" &
bare_pid=$!

window=$(timeout 20 xdotool search --sync --name "^${caption}\$" | head -n1) || true
[[ -n "$window" ]] || { echo "measure-cpu: the game's window did not appear" >&2; exit 2; }
timeout 20 xdotool search --sync --name '^Kryndal bare loop$' >/dev/null ||
    { echo "measure-cpu: the bare loop's window did not appear" >&2; exit 2; }
# No window manager: give the game the keyboard focus itself, then start a game.
xdotool windowfocus --sync "$window"
xdotool key space
# Shelter under the leftmost bunker (about 45 frames of Left from x 375), so that
# alien fire cannot end the game during the measurement and leave the cheaper end
# screen being measured instead of play.
xdotool keydown Left
sleep 0.75
xdotool keyup Left
sleep 0.25  # past start-up and the new level

game_start=$(cpu_ticks "$game_pid")
bare_start=$(cpu_ticks "$bare_pid")
sleep "$seconds"
game_end=$(cpu_ticks "$game_pid")
bare_end=$(cpu_ticks "$bare_pid")
game_rss=$(peak_rss_kb "$game_pid")
bare_rss=$(peak_rss_kb "$bare_pid")

xdotool windowclose "$window" 2>/dev/null || true
kill "$bare_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
wait "$bare_pid" 2>/dev/null || true
game_pid=""
bare_pid=""

awk -v gs="$game_start" -v ge="$game_end" -v bs="$bare_start" -v be="$bare_end" \
    -v gr="$game_rss" -v br="$bare_rss" -v t="$ticks" -v s="$seconds" \
    -v max_ratio="$max_ratio" -v max_rss="$max_rss_mb" '
BEGIN {
    game = (ge - gs) / t; bare = (be - bs) / t
    if (bare <= 0) { bare_shown = 1 / t } else { bare_shown = bare }
    ratio = game / bare_shown
    printf "measured over %s s of play, side by side on one Xvfb display\n", s
    printf "game:      CPU %.2f s (%.1f%% of one core), peak resident %.1f MB\n", game, 100 * game / s, gr / 1024
    printf "bare loop: CPU %.2f s (%.1f%% of one core), peak resident %.1f MB\n", bare, 100 * bare / s, br / 1024
    printf "CPU ratio game / bare loop: %.2f (limit %s)\n", ratio, max_ratio
    failed = 0
    if (ratio > max_ratio) { print "FAIL: the game takes more than " max_ratio " times the bare loop'"'"'s CPU"; failed = 1 }
    if (gr / 1024 > max_rss) { print "FAIL: the game'"'"'s peak resident memory is above " max_rss " MB"; failed = 1 }
    exit failed
}'
