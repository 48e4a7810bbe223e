#!/usr/bin/env bash
# The game on a native Wayland session: Weston, with its X11 backend, runs nested in
# Xvfb; the game is started with SDL's Wayland driver, its title screen is looked
# for in a screenshot of Weston's output window, its CPU use on the title screen is
# reported, and Q quits it.
#
# Usage: tests/e2e/wayland.sh KRYNDAL   (exits 77 when a tool or libdecor's cairo
# plugin is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

game_bin=${1:?usage: wayland.sh KRYNDAL}
require_tools Xvfb weston xdotool import convert
# Without its cairo plugin libdecor prints two lines of its own on standard error
# and draws no title bar; the game's window works, but the check that it prints
# nothing cannot pass. The package recommends the plugin.
decor_plugin=""
for candidate in /usr/lib/*/libdecor/plugins-1/libdecor-cairo.so /usr/lib/libdecor/plugins-1/libdecor-cairo.so; do
    [[ -e "$candidate" ]] && decor_plugin=$candidate
done
if [[ -z "$decor_plugin" ]]; then
    echo "SKIP: libdecor's cairo plugin is not installed (libdecor-0-plugin-1-cairo)"
    exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
weston_pid=""
game_pid=""
cleanup() {
    stop_processes "$game_pid" "$weston_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# A screen whose middle, where the pointer starts, lies outside Weston's window.
start_xvfb "$work" 2048x1536x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket="kryndal-wayland-$$"
# The X pointer lies outside Weston's window while it starts, and the test never
# clicks nor moves X's focus (see weston_keys_to in common.sh).
weston_pointer_away || { echo "FAIL: the X pointer is not outside Weston's window"; exit 1; }
# Weston logs every protocol message ("proto"): the keyboard's enter into the game's
# surface is read from there, so that Q is pressed only once the game can get it.
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --socket="$socket" \
    --width=900 --height=700 --idle-time=0 --logger-scopes=log,proto >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_until 10 test -S "$runtime/$socket"
# Weston names its window only in _NET_WM_NAME; its class is stable.
output=$(find_window 20 --class "^Weston Compositor$")
if [[ ! -S "$runtime/$socket" || -z "$output" ]]; then
    echo "FAIL: Weston did not come up"
    tail -n 20 "$work/weston.log"
    exit 1
fi
weston_pointer_to_background "$output" "$work/weston.log" ||
    { echo "FAIL: Weston's pointer did not reach its background"; exit 1; }

start_game() {
    env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
        SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$game_bin" \
        >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
}

# The title's big green letters, counted in Weston's output window.
title_pixels() {
    import -window "$output" "$work/weston.png" 2>/dev/null || { echo 0; return; }
    colour_count "$work/weston.png" 50 255 50
}
title_or_ended() {  # sets green
    has_ended "$game_pid" && return 0
    green=$(title_pixels)
    ((green > 1000))
}
await_title() {  # sets green
    green=0
    wait_until 30 title_or_ended
}

# Once Weston's keyboard entered the game's surface, X sends the keys there.
keys_to_game() { weston_keys_to "$work/weston.log" kryndal; }
# Q, pressed once the game has the keyboard, must end it within ten seconds; sets
# status (124 when the game did not end).
quit_with_q() {
    status=124
    xdotool key q
    if wait_until 10 has_ended "$game_pid"; then
        wait "$game_pid"
        status=$?
    fi
    ((status == 124)) && stop_processes "$game_pid"
    game_pid=""
}

start_game
await_title
check "the title screen is drawn in Weston's output ($green title pixels)" test "$green" -gt 1000

# CPU on the title screen over five seconds: the scheduler's run time of the game's
# threads, in nanoseconds.
cpu_ns() { awk '{ s += $1 } END { printf "%.0f\n", s }' /proc/"$game_pid"/task/*/schedstat 2>/dev/null; }
if kill -0 "$game_pid" 2>/dev/null; then
    first=$(cpu_ns)
    sleep 5
    last=$(cpu_ns)
    awk -v a="$first" -v b="$last" \
        'BEGIN { printf "   the game'"'"'s CPU on Weston: %.1f%% of one core (title screen)\n", (b - a) / 5e7 }'
fi

check "the game's surface has Weston's keyboard" keys_to_game
quit_with_q
check "Q quits the game with status 0 (got $status)" test "$status" -eq 0
check "nothing is printed on standard error" test ! -s "$work/game.err"
sed 's/^/   | /' "$work/game.err"

if ((failures > 0)); then
    echo "$failures Wayland check(s) failed"
    exit 1
fi
echo "the game plays on Wayland"
