#!/usr/bin/env bash
# The game on a high-density display: Weston, nested in Xvfb, with an output of scale
# 2. The game's 800 × 600 window must be drawn at 1600 × 1200 device pixels in crisp
# 2 × 2 blocks, not enlarged and blurred by the compositor: in a screenshot of
# Weston's output window every 2 × 2 block of the game's picture is one colour, and
# the title's green letters cover exactly twice the width and height, and four times
# the pixels, they cover in the 800 × 600 title picture of the same game on X11.
#
# Usage: tests/e2e/high_density.sh KRYNDAL   (exits 77 when a tool is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

game_bin=${1:?usage: high_density.sh KRYNDAL}
caption="Kryndal: Marnek Edition"
require_tools Xvfb weston xdotool import convert compare

work=$(mktemp -d)
xvfb_pid=""
weston_pid=""
game_pid=""
cleanup() {
    stop_processes "$game_pid" "$weston_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

# The title's green letters in a screenshot: "count left top width height", or a
# count of 0 when there are none.
green_box() {  # green_box PNG
    convert "$1" -alpha off -fill black +opaque "rgb(50,255,50)" -fill white -opaque "rgb(50,255,50)" \
        "$work/green.png"
    convert "$work/green.png" -format '%[fx:int(mean.r*w*h+0.5)] %@\n' info: 2>/dev/null |
        awk '{ split($2, g, /[x+]/); print $1, g[3], g[4], g[1], g[2] }' 2>/dev/null
}
# A shot whose title letters are there, taken until they are (the title fades in
# nowhere, but the first frames may not be on the screen yet).
shot_with_title() {  # shot_with_title WINDOW PNG: sets box
    import -window "$1" "$2" 2>>"$work/import.log" || return 1
    read -r -a box < <(green_box "$2")
    ((box[0] > 1000))
}

start_xvfb "$work" 2560x1600x24 || { echo "FAIL: Xvfb did not start"; exit 1; }

# --- The 800 × 600 title on X11, for its layout ------------------------------------

XDG_RUNTIME_DIR="$work" "$game_bin" >"$work/x11.out" 2>"$work/x11.err" &
game_pid=$!
window=$(find_window 30 --name "^${caption}\$")
if [[ -z "$window" ]] || ! wait_until 20 shot_with_title "$window" "$work/x11.png"; then
    echo "FAIL: the title did not appear on X11"
    exit 1
fi
reference=("${box[@]}")
stop_processes "$game_pid"
game_pid=""
echo "   on X11 at 800 x 600: ${reference[0]} green title pixels in ${reference[3]} x ${reference[4]}"

# --- The same title on a Weston output of scale 2 ----------------------------------

runtime="$work/runtime"
mkdir -m 700 "$runtime"
# The x11 backend's size is in the output's points: 1000 × 760 of them make a window
# of 2000 × 1520 pixels, room for the game's 1600 × 1200 and its title bar. No panel:
# it lies over the top of the output and may cover part of the game's window.
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
XDG_RUNTIME_DIR="$runtime" weston --config="$work/weston.ini" --backend=x11-backend.so \
    --socket=kryndal-hidpi --width=1000 --height=760 --scale=2 --idle-time=0 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
output=""
find_output() {
    [[ -S "$runtime/kryndal-hidpi" ]] &&
        output=$(xdotool search --class "^Weston Compositor$" 2>/dev/null | head -n1) &&
        [[ -n "$output" ]]
}
if ! wait_until 20 find_output; then
    echo "FAIL: Weston did not come up"
    tail -n 20 "$work/weston.log"
    exit 1
fi
# A sanitized game is not checked for leaks here: libdecor, libwayland-client and Mesa
# leave blocks behind at exit that are theirs (the suite runs no Wayland game under
# the leak checker for that reason); everything else the sanitizer finds still shows.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=kryndal-hidpi SDL_VIDEODRIVER=wayland \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game_bin" >"$work/wayland.out" 2>"$work/wayland.err" &
game_pid=$!
# Weston draws its pointer into its output: out of the game's way, on the background.
xdotool mousemove --window "$output" 4 1516 2>>"$work/import.log"
if ! wait_until 30 shot_with_title "$output" "$work/weston.png"; then
    echo "FAIL: the title did not appear in Weston's output"
    sed 's/^/   | /' "$work/wayland.err"
    exit 1
fi
echo "   on Weston at scale 2: ${box[0]} green title pixels in ${box[3]} x ${box[4]}"

check "the title's letters are twice as wide and twice as tall as at 800 x 600" \
    test "${box[3]} ${box[4]}" = "$((2 * reference[3])) $((2 * reference[4]))"
check "the title's letters cover four times the pixels (${box[0]} against ${reference[0]})" \
    test "${box[0]}" -eq $((4 * reference[0]))

# Where the game's picture is: its letters' place at 800 × 600, doubled, back from
# where they are now. Every 2 × 2 block there must be one colour: sampling one pixel
# of each block and enlarging that again without filtering gives the same picture.
left=$((box[1] - 2 * reference[1]))
top=$((box[2] - 2 * reference[2]))
convert "$work/weston.png" -alpha off -crop "1600x1200+${left}+${top}" +repage "$work/picture.png"
convert "$work/picture.png" -sample 800x600 -sample 1600x1200 "$work/blocks.png"
differing=$(compare -metric AE "$work/picture.png" "$work/blocks.png" null: 2>&1)
check "the game's 1600 x 1200 picture at ${left},${top} is made of crisp 2 x 2 blocks ($differing pixels off)" \
    test "$differing" = 0
check "nothing is printed on standard error" test ! -s "$work/wayland.err"
sed 's/^/   | /' "$work/wayland.err"

if ((failures > 0)); then
    echo "$failures high-density check(s) failed"
    exit 1
fi
echo "the game is drawn in crisp device pixels on a scale-2 output"
