#!/usr/bin/env bash
# The game in a real window: under Xvfb, found by its caption, played with xdotool
# and checked through screenshots; then started without working audio and without
# any display at all.
#
# Usage: tests/e2e/run.sh KRYNDAL CLOSE_WINDOW   (exits 77 when a tool is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

game_bin=${1:?usage: run.sh KRYNDAL CLOSE_WINDOW}
close_bin=${2:?usage: run.sh KRYNDAL CLOSE_WINDOW}
caption="Kryndal: Marnek Edition"

require_tools Xvfb xdotool xwininfo import convert

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    stop_processes "$game_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

has_whitish() {  # has_whitish PNG X Y W H: some pixel with every channel above 200
    region "$1" "$2" "$3" "$4" "$5" | awk '$3 > 200 && $4 > 200 && $5 > 200 { found = 1 } END { exit !found }'
}
row_is() {  # row_is PNG Y R G B: the whole row is that one colour
    region "$1" 0 "$2" 800 1 | awk -v c="$3 $4 $5" '$3" "$4" "$5 != c { bad = 1 } END { exit bad || NR != 800 }'
}
shoot() {  # shoot WINDOW PNG
    import -window "$1" "$2" 2>>"$work/import.log"
}
# Takes a screenshot and succeeds when it shows the cannon, that is, a game in play.
shows_play() {  # shows_play WINDOW PNG
    shoot "$1" "$2" && has_colour "$2" 375 535 51 36 50 255 50
}

# Waits for the game's window and prints its id.
find_game_window() {
    find_window 20 --name "^${caption}\$"
}
# Closes the window as a window manager would and waits for the game to end.
close_and_wait() {  # close_and_wait WINDOW -> the game's exit status
    "$close_bin" "$1"
    local status=124
    if wait_until 10 has_ended "$game_pid"; then
        wait "$game_pid"
        status=$?
    fi
    game_pid=""
    return "$status"
}

start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
export XDG_RUNTIME_DIR="$work"
unset SDL_VIDEODRIVER

# --- A game played in the window --------------------------------------------------
SDL_AUDIODRIVER=dummy "$game_bin" >"$work/play.out" 2>"$work/play.err" &
game_pid=$!
window=$(find_game_window)
if [[ -z "$window" ]]; then
    echo "FAIL: no window captioned \"$caption\" appeared"
    cat "$work/play.err"
    exit 1
fi
pass "the window \"$caption\" opened"
geometry=$(xwininfo -id "$window")
window_is_800_by_600() {
    grep -q "Width: 800$" <<<"$geometry" && grep -q "Height: 600$" <<<"$geometry"
}
check "the window is 800 x 600" window_is_800_by_600

# Bare Xvfb has no window manager: focus the window by hand, then type as a user.
xdotool windowfocus --sync "$window"
xdotool key space
check "the cannon's green body stands at the bottom centre" \
    wait_until 10 shows_play "$window" "$work/play.png"
check "the cannon's white barrel tip is there" \
    has_colour "$work/play.png" 375 535 51 36 240 240 240
check "scanline rows replace everything across the window" \
    row_is "$work/play.png" 100 10 10 20
check "the scanline on the cannon's row too" row_is "$work/play.png" 548 10 10 20
check "the formation's first alien is purple at its top left" \
    has_colour "$work/play.png" 90 72 60 32 200 50 255
check "the score is written at the top left" has_whitish "$work/play.png" 20 20 120 20
check "the lives are written in green at the top right" \
    has_colour "$work/play.png" 650 20 140 20 50 255 50

before=$(cannon_x "$work/play.png")
# Right is held for half a second, as a player would hold it.
xdotool keydown Right
sleep 0.5
xdotool keyup Right
after=""
cannon_moved_right() {
    shoot "$window" "$work/moved.png" || return 1
    after=$(cannon_x "$work/moved.png")
    [[ -n "$before" && -n "$after" ]] && ((after > before + 20))
}
wait_until 5 cannon_moved_right
check "holding Right moves the cannon right (x ${before:-none} -> ${after:-none})" \
    test -n "$before" -a -n "$after" -a "${after:-0}" -gt "$((${before:-0} + 20))"

close_and_wait "$window"
status=$?
check "closing the window ends the game with status 0 (got $status)" test "$status" -eq 0
check "a game with sound prints nothing" test ! -s "$work/play.out"

# --- No audio: one line on standard output, and the game still plays ---------------
SDL_AUDIODRIVER=no_such_driver "$game_bin" >"$work/silent.out" 2>"$work/silent.err" &
game_pid=$!
window=$(find_game_window)
if [[ -n "$window" ]]; then
    pass "without audio the window still opens"
    xdotool windowfocus --sync "$window"
    xdotool key space
    check "without audio the game is in play" \
        wait_until 10 shows_play "$window" "$work/silent.png"
    close_and_wait "$window"
    status=$?
    check "without audio the game still ends with status 0 (got $status)" test "$status" -eq 0
else
    fail "without audio no window appeared"
    stop_processes "$game_pid"
    game_pid=""
fi
check "without audio exactly one line is printed on standard output" \
    test "$(wc -l <"$work/silent.out")" -eq 1
check "that line reports the audio failure" \
    grep -q '^Audio Initialization Failed: .' "$work/silent.out"
echo "   (it reads: $(cat "$work/silent.out"))"

# --- No display at all: one line on standard error, status 1 ------------------------
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    XDG_RUNTIME_DIR="$work" timeout 20 "$game_bin" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
check "without a display the game exits with status 1 (got $status)" test "$status" -eq 1
check "without a display exactly one line is printed on standard error" \
    test "$(wc -l <"$work/nodisplay.err")" -eq 1
check "that line is the game's own" grep -q '^kryndal: ' "$work/nodisplay.err"
echo "   (it reads: $(cat "$work/nodisplay.err"))"
check "without a display nothing is printed on standard output" test ! -s "$work/nodisplay.out"

if ((failures > 0)); then
    echo "$failures end-to-end check(s) failed"
    exit 1
fi
echo "all end-to-end checks passed"
