#!/usr/bin/env bash
# The game's window the way a desktop treats it, under Xvfb with a small window
# manager (openbox): the real binary resized in a storm while it plays, put into
# fullscreen and out again by F11, by Alt+Enter, by Escape and by the window manager
# (leaving fullscreen gives back the size before it: 800 × 600 as the game opens, or
# what the player made it), minimised and restored, made
# smaller than 800 × 600, and finally ended by SIGTERM with status 0 and nothing
# printed. Then kryndal_window_exact does the same to a seeded game's window and
# reads the window back after every step against the full repaint scaled the same
# way: on a 2560 × 1600 screen (1600 × 1200 in crisp blocks, 640 × 480, a storm,
# minimised, resized while minimised, unmapped and mapped again), on a 1920 × 1080
# screen (fullscreen scaled smoothly) and on a 1600 × 1200 one (fullscreen in
# blocks).
#
# Usage: tests/e2e/desktop.sh KRYNDAL WINDOW_EXACT   (exits 77 when a tool is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/openbox.sh"

game_bin=${1:?usage: desktop.sh KRYNDAL WINDOW_EXACT}
exact_bin=${2:?usage: desktop.sh KRYNDAL WINDOW_EXACT}
caption="Kryndal: Marnek Edition"

require_tools Xvfb openbox wmctrl xdotool xprop xwininfo xmessage import convert

work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
game_pid=""
cleanup() {
    stop_processes "$game_pid" "$openbox_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# A fresh Xvfb with a screen of the given size, and openbox managing it.
start_desktop() {  # start_desktop WxHxDEPTH
    stop_processes "$openbox_pid" "$xvfb_pid"
    start_xvfb "$work" "$1" || { echo "FAIL: Xvfb did not start"; exit 1; }
    start_openbox "$work" || { echo "FAIL: openbox did not come up"; exit 1; }
}

# --- What the X server says of the window -------------------------------------------

window_size() {  # window_size WINDOW: "W H"
    xwininfo -id "$1" 2>/dev/null | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { if (w) print w, h }'
}
size_is() { [[ "$(window_size "$1")" == "$2 $3" ]]; }  # size_is WINDOW W H
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
managed() { wmctrl -l | grep -q "^0x0*$(printf '%x' "$1") "; }
# A fullscreen window that is wider than 4:3 shows the picture between two black bars:
# the bars (one pixel clear of the picture's edge) hold only black, the picture not.
bars_and_picture() {  # bars_and_picture WINDOW
    local shot="$work/fullscreen.png" w h pw left
    read -r w h < <(window_size "$1")
    import -window "$1" "$shot" 2>>"$work/tools.log" || return 1
    pw=$((h * 800 / 600))
    left=$(((w - pw) / 2))
    [[ "$(brightest "$shot" $((left - 1)) "$h" 0 0)" == 0 &&
        "$(brightest "$shot" $((w - left - pw - 1)) "$h" $((left + pw + 1)) 0)" == 0 &&
        "$(brightest "$shot" "$pw" "$h" "$left" 0)" -gt 100 ]]
}
screen_size() { xwininfo -root | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }'; }

# --- The table of window events -----------------------------------------------------

table=()
# Does ACTION to the window, then waits until CONDITION holds; a row of the table.
step() {  # step WHAT CONDITION-DESCRIPTION -- ACTION... -- CONDITION...
    local what=$1 expect=$2
    shift 2
    [[ $1 == -- ]] && shift
    local action=()
    while [[ $1 != -- ]]; do action+=("$1"); shift; done
    shift
    local result=ok
    if ! game_alive; then
        result="FAIL: the game is gone"
    else
        if ! "${action[@]}" 2>>"$work/tools.log"; then
            result="FAIL: $(printf '%s ' "${action[@]}")did not get through"
        elif ! wait_until 10 "$@"; then
            result="FAIL: never $expect"
        elif ! game_alive; then
            result="FAIL: the game died"
        fi
    fi
    [[ $result == ok ]] || failures=$((failures + 1))
    table+=("$(printf '%-34s %-12s %s' "$what" "$(window_size "$window" | tr ' ' x)" "$result ($expect)")")
}

# --- The real binary ----------------------------------------------------------------

start_desktop 2560x1600x24
read -r screen_w screen_h < <(screen_size)
"$game_bin" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_window 30 --name "^${caption}\$")
if [[ -z "$window" ]] || ! wait_until 10 managed "$window"; then
    echo "FAIL: the game's window did not appear under openbox"
    exit 1
fi
xdotool windowactivate --sync "$window" 2>>"$work/tools.log"
xdotool key space

# Twenty changes between 640 × 480 and 800 × 600, each seen by the X server; fails at
# the first size the window never reaches.
storm() {
    for _ in $(seq 20); do
        xdotool windowsize "$window" 640 480
        wait_until 5 size_is "$window" 640 480 || return 1
        xdotool windowsize "$window" 800 600
        wait_until 5 size_is "$window" 800 600 || return 1
    done
}
keys() { xdotool windowactivate --sync "$window" && xdotool key --clearmodifiers "$@"; }

step "resized 20 times, in play" "800 x 600" -- storm -- size_is "$window" 800 600
step "F11" "fullscreen" -- keys F11 -- size_is "$window" "$screen_w" "$screen_h"
step "(the same, looked at)" "black bars beside the picture" -- true -- bars_and_picture "$window"
step "F11 again" "800 x 600" -- keys F11 -- size_is "$window" 800 600
step "Alt+Enter" "fullscreen" -- keys alt+Return -- size_is "$window" "$screen_w" "$screen_h"
step "Alt+Enter again" "800 x 600" -- keys alt+Return -- size_is "$window" 800 600
step "F11, then Escape" "fullscreen" -- keys F11 -- size_is "$window" "$screen_w" "$screen_h"
step "Escape" "800 x 600" -- keys Escape -- size_is "$window" 800 600
step "Escape when windowed" "still 800 x 600" -- keys Escape -- size_is "$window" 800 600
step "wmctrl add,fullscreen" "fullscreen" -- wmctrl -i -r "$window" -b add,fullscreen -- \
    size_is "$window" "$screen_w" "$screen_h"
step "wmctrl remove,fullscreen" "800 x 600" -- wmctrl -i -r "$window" -b remove,fullscreen -- \
    size_is "$window" 800 600
step "xdotool windowminimize" "minimised" -- xdotool windowminimize "$window" -- iconic "$window"
shown_at_800() { viewable "$window" && size_is "$window" 800 600; }
step "wmctrl -a (restore)" "shown at 800 x 600" -- wmctrl -i -a "$window" -- shown_at_800
step "windowsize 500 375 (smaller)" "500 x 375" -- xdotool windowsize "$window" 500 375 -- \
    size_is "$window" 500 375
step "F11 at 500 x 375" "fullscreen" -- keys F11 -- size_is "$window" "$screen_w" "$screen_h"
step "F11 again" "500 x 375 back" -- keys F11 -- size_is "$window" 500 375
step "windowsize 800 600" "800 x 600" -- xdotool windowsize "$window" 800 600 -- \
    size_is "$window" 800 600

terminate_game

echo "the real game under openbox on a ${screen_w} x ${screen_h} screen:"
printf '%-34s %-12s %s\n' "window event" "size seen" "result"
printf '%s\n' "${table[@]}"
check "SIGTERM ends the game with status 0 (got $status)" test "$status" = 0
check "nothing is printed on standard output" test ! -s "$work/out"
check "nothing is printed on standard error" test ! -s "$work/err"
sed 's/^/   | /' "$work/out" "$work/err"

# --- The window read back after every step ------------------------------------------

exact() {  # exact DESCRIPTION STEP...
    local what=$1
    shift
    echo "kryndal_window_exact $what:"
    # A window SDL waits on for ever would hang here; the bound makes it a failure.
    timeout 120 "$exact_bin" --desktop "$@" | sed 's/^/   /'
    check "the window read back after every step $what" test "${PIPESTATUS[0]}" -eq 0
}
exact "on a 2560 x 1600 screen" 1600x1200 640x480 storm 500x375 minimise restore \
    minimise ask:1600x1200 restore hide show 801x601 800x600
start_desktop 1920x1080x24
exact "on a 1920 x 1080 screen" fullscreen windowed fullscreen minimise restore windowed \
    640x480 fullscreen windowed
start_desktop 1600x1200x24
exact "on a 1600 x 1200 screen (fullscreen in 2 x 2 blocks)" fullscreen minimise restore windowed

if ((failures > 0)); then
    echo "$failures desktop check(s) failed"
    exit 1
fi
echo "the window came through everything a desktop did to it"
