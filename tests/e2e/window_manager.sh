#!/usr/bin/env bash
# The real game as window managers leave its window, one table of cases:
#   - openbox on a 1920 × 1080 screen: a fullscreen the window manager made, left by
#     Escape, by F11 and by the window manager, gives back the size the player had
#     made (1000 × 700); a maximised window that goes through F11 twice comes back
#     maximised;
#   - i3: the window moved to a workspace nobody looks at is not drawn or presented
#     (the bytes it sends the X server and its CPU time, against the same while it is
#     seen), and is shown whole again when its workspace comes back;
#   - Xephyr with two screens under Xinerama (1280 × 800, and 1600 × 900 at 1280,0),
#     which SDL sees as one display: on the second head a fullscreen the window
#     manager made is left by Escape, and F11's fullscreen fits the picture to the
#     whole window, black bars beside it and nothing stale, then gives back the size.
# Every wait is bounded; the game must end by SIGTERM with status 0, nothing printed.
#
# Usage: tests/e2e/window_manager.sh KRYNDAL   (exits 77 when a tool is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/openbox.sh"

game_bin=${1:?usage: window_manager.sh KRYNDAL}
caption="Kryndal: Marnek Edition"

require_tools Xvfb Xephyr openbox i3 i3-msg wmctrl xdotool xprop xwininfo xmessage import convert

work=$(mktemp -d)
xvfb_pid=""
xephyr_pid=""
openbox_pid=""
i3_pid=""
game_pid=""
cleanup() {
    stop_processes "$game_pid" "$openbox_pid" "$i3_pid" "$xephyr_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# --- What the X server says of the window -------------------------------------------

geometry() {  # geometry WINDOW: "X Y W H", the window's place on the screen
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { if (w) print x, y, w, h }'
}
window_size() { geometry "$1" | awk '{ print $3, $4 }'; }
size_is() { [[ "$(window_size "$1")" == "$2 $3" ]]; }  # size_is WINDOW W H
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unviewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsUnviewable'; }
wm_state_has() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }  # WINDOW ATOM
maximised() {
    wm_state_has "$1" _NET_WM_STATE_MAXIMIZED_VERT && wm_state_has "$1" _NET_WM_STATE_MAXIMIZED_HORZ
}
managed() { wmctrl -l 2>/dev/null | grep -q "^0x0*$(printf '%x' "$1") "; }
keys() { xdotool windowactivate --sync "$window" && xdotool key --clearmodifiers "$@"; }
# The picture fitted whole to the window as it really is: black bars on both sides
# (one pixel clear of the picture's edge) and the picture between them; a picture
# fitted to a smaller size leaves a part of the window that is neither.
fitted_to_window() {  # fitted_to_window WINDOW
    local shot="$work/fitted.png" w h pw left
    read -r w h < <(window_size "$1")
    import -window "$1" "$shot" 2>>"$work/tools.log" || return 1
    pw=$((h * 800 / 600))
    left=$(((w - pw) / 2))
    [[ "$(brightest "$shot" $((left - 1)) "$h" 0 0)" == 0 &&
        "$(brightest "$shot" $((w - left - pw - 1)) "$h" $((left + pw + 1)) 0)" == 0 &&
        "$(brightest "$shot" "$pw" $((h / 8)) "$left" $((h * 7 / 8)))" -gt 100 &&
        "$(brightest "$shot" $((pw / 8)) "$h" $((left + pw * 7 / 8)) 0)" -gt 60 ]]
}

# --- The table of cases -------------------------------------------------------------

table=()
# Does ACTION, then waits until CONDITION holds; a row of the table.
step() {  # step WHAT EXPECTED -- ACTION... -- CONDITION...
    local what=$1 expect=$2
    shift 2
    [[ $1 == -- ]] && shift
    local action=()
    while [[ $1 != -- ]]; do action+=("$1"); shift; done
    shift
    local result=ok
    if ! game_alive; then
        result="FAIL: the game is gone"
    elif ! "${action[@]}" 2>>"$work/tools.log"; then
        result="FAIL: $(printf '%s ' "${action[@]}")did not get through"
    elif ! wait_until 10 "$@"; then
        result="FAIL: never $expect"
    elif ! game_alive; then
        result="FAIL: the game died"
    fi
    [[ $result == ok ]] || failures=$((failures + 1))
    table+=("$(printf '%-8s %-44s %-20s %s' "$desk" "$what" "$(geometry "$window" | tr ' ' ,)" "$result ($expect)")")
}
# A row that only looks: CONDITION must hold now, or within the bound.
look() {  # look WHAT EXPECTED CONDITION...
    local what=$1 expect=$2
    shift 2
    step "$what" "$expect" -- true -- "$@"
}

# The game's window, found by its name. xdotool's search ends at once, finding
# nothing, on an X error (a window it is reading that goes away meanwhile, as the
# window manager's and SDL's short-lived ones do), so it is asked again until the
# window is there, within the bound.
find_game_window() {
    window=$(xdotool search --name "^${caption}\$" 2>/dev/null | head -n1)
    [[ -n "$window" ]]
}
start_game() {
    "$game_bin" >"$work/out" 2>"$work/err" &
    game_pid=$!
    window=""
    if ! wait_until 30 find_game_window || ! wait_until 10 managed "$window"; then
        echo "FAIL: the game's window did not appear under $desk"
        exit 1
    fi
}
end_game() {
    terminate_game
    table+=("$(printf '%-8s %-44s %-20s %s' "$desk" "SIGTERM" "" "status $status, $(wc -c <"$work/err") bytes on stderr, $(wc -c <"$work/out") on stdout")")
    [[ "$status" == 0 && ! -s "$work/out" && ! -s "$work/err" ]] || failures=$((failures + 1))
    sed 's/^/   | /' "$work/out" "$work/err"
}

# --- openbox: a fullscreen the window manager made ------------------------------------

desk=openbox
start_xvfb "$work" 1920x1080x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
start_openbox "$work" || { echo "FAIL: openbox did not come up"; exit 1; }
start_game
wm_full() { wmctrl -i -r "$window" -b add,fullscreen; }
# Each case starts from a plain window of 1000 × 700, whatever the last one left.
windowed() {
    wmctrl -i -r "$window" -b remove,fullscreen,maximized_vert,maximized_horz &&
        xdotool windowsize "$window" 1000 700
}
plain_1000() { size_is "$window" 1000 700 && ! wm_state_has "$window" _NET_WM_STATE_FULLSCREEN; }
step "windowsize 1000 700" "1000 x 700" -- windowed -- plain_1000
step "wmctrl add,fullscreen" "1920 x 1080" -- wm_full -- size_is "$window" 1920 1080
step "Escape" "1000 x 700 again" -- keys Escape -- plain_1000
step "windowsize 1000 700" "1000 x 700" -- windowed -- plain_1000
step "wmctrl add,fullscreen" "1920 x 1080" -- wm_full -- size_is "$window" 1920 1080
step "F11" "1000 x 700 again" -- keys F11 -- plain_1000
step "windowsize 1000 700" "1000 x 700" -- windowed -- plain_1000
step "wmctrl add,fullscreen" "1920 x 1080" -- wm_full -- size_is "$window" 1920 1080
step "wmctrl remove,fullscreen" "1000 x 700 again" -- \
    wmctrl -i -r "$window" -b remove,fullscreen -- plain_1000
step "F11" "1920 x 1080" -- keys F11 -- size_is "$window" 1920 1080
step "F11 again" "1000 x 700 again" -- keys F11 -- plain_1000
step "Alt+Enter" "1920 x 1080" -- keys alt+Return -- size_is "$window" 1920 1080
step "Escape" "1000 x 700 again" -- keys Escape -- plain_1000
step "Escape when windowed" "still 1000 x 700" -- keys Escape -- plain_1000
step "wmctrl add,maximized_vert,maximized_horz" "maximised" -- \
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz -- maximised "$window"
read -r _ _ max_w max_h < <(geometry "$window")
step "F11" "1920 x 1080" -- keys F11 -- size_is "$window" 1920 1080
back_maximised() { size_is "$window" "$max_w" "$max_h" && maximised "$window"; }
step "F11 again" "maximised, ${max_w} x ${max_h}" -- keys F11 -- back_maximised
end_game
stop_processes "$openbox_pid" "$xvfb_pid"
openbox_pid=""

# --- i3: a workspace nobody looks at --------------------------------------------------

desk=i3
start_xvfb "$work" 1280x1024x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
cat >"$work/i3.conf" <<'EOF'
# i3 as a new user's first session has it, without a bar or a key binding
font pango:monospace 8
EOF
i3 -c "$work/i3.conf" >"$work/i3.log" 2>&1 &
i3_pid=$!
if ! wait_until 15 i3-msg -t get_version >/dev/null 2>&1; then
    echo "FAIL: i3 did not come up"
    cat "$work/i3.log"
    exit 1
fi
i3_do() { i3-msg "$1" >>"$work/tools.log"; }
on_i3() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
managed() { on_i3 "$1"; }
start_game
wait_until 10 viewable "$window"

# What the game costs over two seconds: the bytes it wrote (to the X server: its
# presents) and its CPU ticks, from /proc.
cost() {  # cost: sets bytes and ticks
    local w0 w1 t0 t1
    w0=$(awk '/^wchar:/ { print $2 }' "/proc/$game_pid/io")
    t0=$(awk '{ print $14 + $15 }' "/proc/$game_pid/stat")
    sleep 2  # the length of the measurement, not a wait for anything
    w1=$(awk '/^wchar:/ { print $2 }' "/proc/$game_pid/io")
    t1=$(awk '{ print $14 + $15 }' "/proc/$game_pid/stat")
    bytes=$((w1 - w0))
    ticks=$((t1 - t0))
}
cost
seen_bytes=$bytes
seen_ticks=$ticks
table+=("$(printf '%-8s %-44s %-20s %s' "$desk" "seen, on workspace 1, over 2 s" "" "$seen_bytes bytes written, $seen_ticks CPU ticks")")
step "move to workspace 2" "unviewable" -- i3_do "[id=$window] move container to workspace 2" -- \
    unviewable "$window"
cost
table+=("$(printf '%-8s %-44s %-20s %s' "$desk" "on workspace 2, unseen, over 2 s" "" "$bytes bytes written, $ticks CPU ticks")")
quiet() { ((bytes * 10 < seen_bytes)); }
look "(the same, measured)" "under a tenth of the bytes" quiet
step "workspace 2 shown" "viewable" -- i3_do "workspace 2" -- viewable "$window"
shown() {
    local shot="$work/shown.png" w h
    read -r w h < <(window_size "$window")
    import -window "$window" "$shot" 2>>"$work/tools.log" && [[ "$(brightest "$shot" "$w" "$h" 0 0)" -gt 100 ]]
}
look "(the same, looked at)" "the title drawn" shown
end_game
stop_processes "$i3_pid" "$xvfb_pid"
i3_pid=""

# --- Xephyr: two heads that SDL sees as one display ------------------------------------

desk=xinerama
start_xvfb "$work" 3000x1000x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
host_display=$DISPLAY
rm -f "$work/xephyr-display"
Xephyr -displayfd 3 -screen 1280x800 -screen 1600x900 +xinerama -nolisten tcp -ac -noreset \
    3>"$work/xephyr-display" >"$work/xephyr.log" 2>&1 &
xephyr_pid=$!
if ! wait_until 15 test -s "$work/xephyr-display"; then
    echo "FAIL: Xephyr did not start"
    cat "$work/xephyr.log"
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/xephyr-display")"
start_openbox "$work" || { echo "FAIL: openbox did not come up in Xephyr"; exit 1; }
managed() { wmctrl -l 2>/dev/null | grep -q "^0x0*$(printf '%x' "$1") "; }
start_game
# The window's own place, whatever frame openbox gives it: on the second head.
on_second_head() {
    local x y w h
    read -r x y w h < <(geometry "$window")
    ((x >= 1280)) && [[ "$w $h" == "1000 700" ]] && ! wm_state_has "$window" _NET_WM_STATE_FULLSCREEN
}
to_second_head() {
    wmctrl -i -r "$window" -b remove,fullscreen &&
        xdotool windowsize "$window" 1000 700 windowmove "$window" 1500 100
}
covers_second_head() { [[ "$(geometry "$window")" == "1280 0 1600 900" ]]; }
painted() { look "(looked at)" "the picture fitted to the whole window" fitted_to_window "$window"; }
step "moved to 1500,100 at 1000 x 700" "on the second head" -- to_second_head -- on_second_head
painted
step "F11" "1600 x 900 at 1280,0" -- keys F11 -- covers_second_head
painted
step "F11 again" "1000 x 700 on the second head" -- keys F11 -- on_second_head
painted
step "moved to 1500,100 at 1000 x 700" "on the second head" -- to_second_head -- on_second_head
step "wmctrl add,fullscreen" "1600 x 900 at 1280,0" -- wm_full -- covers_second_head
painted
step "Escape" "1000 x 700 on the second head" -- keys Escape -- on_second_head
painted
step "moved to 1500,100 at 1000 x 700" "on the second head" -- to_second_head -- on_second_head
step "wmctrl add,fullscreen" "1600 x 900 at 1280,0" -- wm_full -- covers_second_head
step "F11" "1000 x 700 on the second head" -- keys F11 -- on_second_head
painted
end_game
DISPLAY=$host_display

echo "the real game as window managers leave it:"
printf '%-8s %-44s %-20s %s\n' "desktop" "what was done" "x,y,w,h seen" "result"
printf '%s\n' "${table[@]}"
if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "the window came through every window manager's doing"
