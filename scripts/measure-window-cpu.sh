#!/usr/bin/env bash
# Measures what the game's window costs as a desktop shows it, in the game's own CPU
# time and in the X server's, under one Xvfb with a 1920 × 1080 screen and a small
# window manager (openbox): the game in play in its 800 × 600 window, the same
# minimised, the same fullscreen (the picture scaled to 1440 × 1080 between black
# bars), the same in a 1000 × 700 window (the picture at 933 × 700), and the title
# fullscreen, against the bare SDL loop at 800 × 600, all in one run.
#
# As in measure-cpu.sh, the six programs run side by side and take turns: in each
# measuring window one of them runs alone and the others are stopped (SIGSTOP) and
# minimised, so the X server's CPU time in that window is what that one program made
# it do. ROUNDS rounds; medians are reported.
#
# Usage: scripts/measure-window-cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]
#   BUILD_DIR holds kryndal and bench/kryndal_bare_loop (default: build/release)
#   SECONDS   one measuring window (default: 5)
#   ROUNDS    how many windows each program gets (default: 3)
# Exits 1 when the minimised game costs as much as the visible one or more, in its own
# CPU or in its own and the X server's together (the X server has less to do for a
# hidden window whatever the game does, so the game's own time is what shows that it
# stopped painting), or when fullscreen costs more than MAX_FULLSCREEN_RATIO
# (default 3) times the bare loop (a gross fault only: it reads 0.8 to 1.6, and
# scaling and presenting the whole window every frame 5.8 to 6.4); exits 2 when the
# measurement could not be made, 77 when a tool it needs is not installed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/openbox.sh"

build_dir=${1:-build/release}
seconds=${2:-5}
rounds=${3:-3}
max_fullscreen_ratio=${MAX_FULLSCREEN_RATIO:-3}
settle=0.5
names=(bare visible minimised fullscreen window title)

game_bin="$build_dir/kryndal"
bare_bin="$build_dir/bench/kryndal_bare_loop"
for tool in Xvfb xdotool openbox wmctrl xprop xwininfo xmessage; do
    command -v "$tool" >/dev/null || { echo "measure-window-cpu: $tool is not installed" >&2; exit 77; }
done
for bin in "$game_bin" "$bare_bin"; do
    [[ -x "$bin" ]] || { echo "measure-window-cpu: $bin is not built" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
declare -A pid=()
cleanup() {
    for p in "${pid[@]}" "$openbox_pid" "$xvfb_pid"; do
        if [[ -n "$p" ]] && kill -0 "$p" 2>/dev/null; then
            kill -CONT "$p" 2>/dev/null || true
            kill "$p" 2>/dev/null || true
            wait "$p" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail_setup() {
    echo "measure-window-cpu: $*" >&2
    exit 2
}

# Polls every 50 ms until the command succeeds; fails after SECONDS.
wait_until() {  # wait_until SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

start_xvfb "$work" 1920x1080x24 || fail_setup "Xvfb did not start"
export XDG_RUNTIME_DIR="$work"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
start_openbox "$work" || fail_setup "openbox did not come up"

# CPU time of a process in nanoseconds (see measure-cpu.sh), and wall time.
cpu_ns() { awk '{ s += $1 } END { printf "%.0f\n", s }' /proc/"$1"/task/*/schedstat 2>/dev/null || true; }
now_ns() { date +%s%N; }
window_size() {
    xwininfo -id "$1" 2>/dev/null | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { if (w) print w, h }'
}
size_is() { [[ "$(window_size "$1")" == "$2 $3" ]]; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Starts a program and sets window[NAME] to its window, told apart by its owner.
declare -A window=()
find_window() {  # find_window NAME
    local w
    for w in $(xdotool search --name '^Kryndal' 2>/dev/null); do
        if [[ "$(xdotool getwindowpid "$w" 2>/dev/null)" == "${pid[$1]}" ]]; then
            window[$1]=$w
            return 0
        fi
    done
    return 1
}
start() {  # start NAME BINARY
    "$2" >"$work/$1.out" 2>"$work/$1.err" &
    pid[$1]=$!
    wait_until 30 find_window "$1" || fail_setup "the $1 program's window did not appear"
    wait_until 10 viewable "${window[$1]}" || fail_setup "the $1 program's window was never shown"
}
# A game put into play and sheltered under the leftmost bunker (about 45 frames of
# Left from x 375), so that alien fire cannot end the game during the measurement.
into_play() {  # into_play NAME
    xdotool windowactivate --sync "${window[$1]}" 2>/dev/null
    xdotool key space keydown Left
    sleep 0.75  # how far the cannon walks, not a wait for anything
    xdotool keyup Left
}

start bare "$bare_bin"
for name in visible minimised fullscreen window title; do
    start "$name" "$game_bin"
    [[ $name == title ]] || into_play "$name"
done
for name in fullscreen title; do
    xdotool windowactivate --sync "${window[$name]}" 2>/dev/null
    xdotool key F11
    wait_until 10 size_is "${window[$name]}" 1920 1080 || fail_setup "F11 gave the $name program no fullscreen window"
done
xdotool windowsize --sync "${window[window]}" 1000 700 2>/dev/null
wait_until 10 size_is "${window[window]}" 1000 700 || fail_setup "the window program's window never became 1000 x 700"

# Everyone stopped and out of sight; each measuring window shows its own program.
for name in "${names[@]}"; do
    kill -STOP "${pid[$name]}"
    xdotool windowminimize "${window[$name]}"
    wait_until 10 iconic "${window[$name]}" || fail_setup "the $name window was never minimised"
done

# One window of one program: "own-ns x-server-ns wall-ns" on stdout.
measure() {  # measure NAME
    local p=${pid[$1]} w=${window[$1]}
    kill -CONT "$p"
    if [[ $1 != minimised ]]; then
        wmctrl -i -a "$w"
        wait_until 10 viewable "$w" || fail_setup "the $1 window was not shown again"
    fi
    sleep "$settle"  # the restore presents the whole window once; not part of the figure
    local own0 x0 t0 own1 x1 t1
    t0=$(now_ns)
    own0=$(cpu_ns "$p")
    x0=$(cpu_ns "$xvfb_pid")
    sleep "$seconds"
    own1=$(cpu_ns "$p")
    x1=$(cpu_ns "$xvfb_pid")
    t1=$(now_ns)
    if [[ $1 != minimised ]]; then
        xdotool windowminimize "$w"
        wait_until 10 iconic "$w" || fail_setup "the $1 window was not minimised again"
    fi
    kill -STOP "$p"
    echo "$((own1 - own0)) $((x1 - x0)) $((t1 - t0))"
}

: >"$work/samples"
for _ in $(seq "$rounds"); do
    for name in "${names[@]}"; do
        echo "$name $(measure "$name")" >>"$work/samples"
    done
done
for name in "${names[@]}"; do
    kill -CONT "${pid[$name]}"
    kill -0 "${pid[$name]}" 2>/dev/null || fail_setup "the $name program stopped during the measurement"
done
size_is "${window[fullscreen]}" 1920 1080 || fail_setup "the fullscreen window left fullscreen"
size_is "${window[title]}" 1920 1080 || fail_setup "the title's window left fullscreen"
size_is "${window[window]}" 1000 700 || fail_setup "the 1000 x 700 window changed its size"
for name in "${names[@]}"; do
    kill "${pid[$name]}" 2>/dev/null || true
done
for name in "${names[@]}"; do
    wait "${pid[$name]}" 2>/dev/null || true
done
pid=()

awk -v s="$seconds" -v rounds="$rounds" -v limit="$max_fullscreen_ratio" '
function median(list, n,    i, j, v, a) {
    n = split(list, a, " ")
    for (i = 2; i <= n; ++i) { v = a[i]; for (j = i - 1; j >= 1 && a[j] > v; --j) a[j + 1] = a[j]; a[j + 1] = v }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{ own[$1] = own[$1] " " $2 * 1e10 / $4; xs[$1] = xs[$1] " " $3 * 1e10 / $4 }
END {
    per10 = 1e-9
    count = split("bare visible minimised fullscreen window title", names, " ")
    label["bare"] = "the bare loop, 800 x 600"
    label["visible"] = "in play, 800 x 600"
    label["minimised"] = "in play, minimised"
    label["fullscreen"] = "in play, fullscreen"
    label["window"] = "in play, 1000 x 700"
    label["title"] = "on the title, fullscreen"
    for (k = 1; k <= count; ++k) {
        n = names[k]; o[n] = median(own[n]) * per10; x[n] = median(xs[n]) * per10; sum[n] = o[n] + x[n]
    }
    printf "measured under one Xvfb (1920 x 1080) with openbox at 60 fps: %d rounds of %s s\n", rounds, s
    printf "for each program, medians, seconds of CPU per 10 s\n"
    printf "%-26s %8s %10s %8s %16s\n", "program", "own", "X server", "sum", "sum / bare loop"
    for (k = 1; k <= count; ++k) {
        n = names[k]
        printf "%-26s %8.3f %10.3f %8.3f %16.2f\n", label[n], o[n], x[n], sum[n], (sum["bare"] > 0 ? sum[n] / sum["bare"] : 0)
    }
    printf "minimised against visible: %.2f of its own CPU, %.2f of the X server'"'"'s\n",
           (o["visible"] > 0 ? o["minimised"] / o["visible"] : 0), (x["visible"] > 0 ? x["minimised"] / x["visible"] : 0)
    if (sum["bare"] <= 0) { print "FAIL: the bare loop used no CPU; nothing to compare with"; exit 2 }
    failed = 0
    if (o["minimised"] >= o["visible"]) { print "FAIL: the minimised game uses no less CPU of its own than the visible one"; failed = 1 }
    if (sum["minimised"] >= sum["visible"]) { print "FAIL: the minimised game costs no less than the visible one"; failed = 1 }
    if (sum["fullscreen"] / sum["bare"] > limit) { print "FAIL: fullscreen costs more than " limit " times the bare loop"; failed = 1 }
    exit failed
}' "$work/samples"
