#!/usr/bin/env bash
# Measures what the game costs at 60 fps, in its own CPU time and in the X server's,
# against a bare SDL loop that only clears, lines and presents an 800 x 600 window:
# the game in play, the game on its title screen and the bare loop, all three under
# one Xvfb in one run.
#
# All three programs are started together. Each measuring window runs one of them
# alone, the other two stopped (SIGSTOP) and their windows moved off the screen, so the X
# server's CPU time in that window is what that one program made it do. The three
# take turns for ROUNDS rounds and the medians are reported, so a machine that gets
# busier or quieter during the run touches all three alike.
#
# Usage: scripts/measure-cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]
#   BUILD_DIR holds kryndal and bench/kryndal_bare_loop (default: build/test, the
#             test command's tree; any tree built with the benchmarks will do)
#   SECONDS   one measuring window (default: 5)
#   ROUNDS    how many windows each program gets (default: 3)
# Exits 1 when, against the bare loop, the game's CPU plus the X server's passes
# MAX_RATIO (default 3) in play or on the title, when the X server's CPU alone for
# either passes MAX_X_RATIO (default 1: what the bare loop, presenting its whole window
# every frame, makes it do), or when the game's peak resident memory
# passes MAX_RSS_MB (default 40); exits 2 when the measurement could not be made, and
# 77 (ctest's skip) when Xvfb or xdotool is not installed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

build_dir=${1:-build/test}
seconds=${2:-5}
rounds=${3:-3}
max_ratio=${MAX_RATIO:-3}
max_x_ratio=${MAX_X_RATIO:-1}
max_rss_mb=${MAX_RSS_MB:-40}
settle=0.5
caption="Kryndal: Marnek Edition"

game_bin="$build_dir/kryndal"
bare_bin="$build_dir/bench/kryndal_bare_loop"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null ||
        { echo "SKIP: $tool is not installed (scripts/install-deps.sh --tests)" >&2; exit 77; }
done
for bin in "$game_bin" "$bare_bin"; do
    [[ -x "$bin" ]] || { echo "measure-cpu: $bin is not built" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
declare -A pid=()
cleanup() {
    for p in "${pid[@]}" "$xvfb_pid"; do
        if [[ -n "$p" ]] && kill -0 "$p" 2>/dev/null; then
            kill -CONT "$p" 2>/dev/null || true
            kill "$p" 2>/dev/null || true
            wait "$p" 2>/dev/null || true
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

# CPU time of a process in nanoseconds: the scheduler's run time of each of its
# threads (the first field of schedstat), summed. utime and stime count 10-ms clock
# ticks, too coarse for the X server's few tens of milliseconds in a window.
cpu_ns() { awk '{ s += $1 } END { printf "%.0f\n", s }' /proc/"$1"/task/*/schedstat 2>/dev/null || true; }
# Wall time in nanoseconds, so a window that a busy machine lets run long is counted
# at its true length.
now_ns() { date +%s%N; }
# Peak resident memory in kB.
peak_rss_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

"$game_bin" >"$work/play.out" 2>"$work/play.err" &
pid[play]=$!
"$game_bin" >"$work/title.out" 2>"$work/title.err" &
pid[title]=$!
"$bare_bin" >"$work/bare.out" 2>"$work/bare.err" &
pid[bare]=$!

# Each program's window, told apart by the process that owns it.
declare -A window=()
for _ in $(seq 200); do
    for w in $(xdotool search --name '^Kryndal' 2>/dev/null); do
        owner=$(xdotool getwindowpid "$w" 2>/dev/null) || continue
        for name in play title bare; do
            [[ $owner != "${pid[$name]}" ]] || window[$name]=$w
        done
    done
    (( ${#window[@]} == 3 )) && break
    sleep 0.1
done
for name in play title bare; do
    [[ -n "${window[$name]:-}" ]] ||
        { echo "measure-cpu: the $name program's window did not appear" >&2; exit 2; }
done

# No window manager: give one game the keyboard focus itself, then start a game.
xdotool windowfocus --sync "${window[play]}"
xdotool key space
# Shelter under the leftmost bunker (about 45 frames of Left from x 375), so that
# alien fire cannot end the game during the measurement and leave the cheaper end
# screen being measured instead of play.
xdotool keydown Left
sleep 0.75
xdotool keyup Left
sleep 0.25  # past start-up and the new level

for name in play title bare; do
    kill -STOP "${pid[$name]}"
done

# One window of one program: "own-ns x-server-ns wall-ns" on stdout.
measure() {  # measure NAME
    local p=${pid[$1]}
    # Only the measured window on the screen, the others moved off it.
    local other
    for other in play title bare; do
        [[ $other == "$1" ]] || xdotool windowmove "${window[$other]}" 1100 0
    done
    xdotool windowmove "${window[$1]}" 112 84
    kill -CONT "$p"
    sleep "$settle"  # the move repaints the whole window once; not part of the figure
    local own0 x0 t0 own1 x1 t1
    t0=$(now_ns)
    own0=$(cpu_ns "$p")
    x0=$(cpu_ns "$xvfb_pid")
    sleep "$seconds"
    own1=$(cpu_ns "$p")
    x1=$(cpu_ns "$xvfb_pid")
    t1=$(now_ns)
    kill -STOP "$p"
    echo "$((own1 - own0)) $((x1 - x0)) $((t1 - t0))"
}

: >"$work/samples"
for round in $(seq "$rounds"); do
    for name in bare play title; do
        echo "$name $(measure "$name")" >>"$work/samples"
    done
done
for name in play title bare; do
    kill -CONT "${pid[$name]}"
done
sleep 0.2
game_rss=$(peak_rss_kb "${pid[play]}")
title_rss=$(peak_rss_kb "${pid[title]}")
for name in play title bare; do
    kill -0 "${pid[$name]}" 2>/dev/null ||
        { echo "measure-cpu: the $name program stopped during the measurement" >&2; exit 2; }
done
# SDL turns SIGTERM into a close request: every program ends its own way.
for name in play title bare; do
    kill "${pid[$name]}" 2>/dev/null || true
done
for name in play title bare; do
    wait "${pid[$name]}" 2>/dev/null || true
done
pid=()

# Medians per program, as seconds of CPU per 10 s, then the sums and the ratios.
awk -v s="$seconds" -v rounds="$rounds" -v ratio_limit="$max_ratio" \
    -v x_limit="$max_x_ratio" -v rss_limit="$max_rss_mb" -v rss="$game_rss" -v title_rss="$title_rss" '
function median(list, n,    i, j, v, a) {
    n = split(list, a, " ")
    for (i = 2; i <= n; ++i) { v = a[i]; for (j = i - 1; j >= 1 && a[j] > v; --j) a[j + 1] = a[j]; a[j + 1] = v }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{ own[$1] = own[$1] " " $2 * 1e10 / $4; xs[$1] = xs[$1] " " $3 * 1e10 / $4 }
END {
    per10 = 1e-9
    split("bare play title", names, " ")
    for (k = 1; k <= 3; ++k) {
        n = names[k]; o[n] = median(own[n]) * per10; x[n] = median(xs[n]) * per10; sum[n] = o[n] + x[n]
    }
    label["bare"] = "the bare loop"; label["play"] = "the game in play"; label["title"] = "the game on the title"
    printf "measured under one Xvfb at 60 fps: %d rounds of %s s for each program, medians,\n", rounds, s
    printf "seconds of CPU per 10 s\n"
    printf "%-24s %8s %10s %8s %16s\n", "program", "own", "X server", "sum", "sum / bare loop"
    for (k = 1; k <= 3; ++k) {
        n = names[k]
        r[n] = sum["bare"] > 0 ? sum[n] / sum["bare"] : 0
        xr[n] = x["bare"] > 0 ? x[n] / x["bare"] : 0
        printf "%-24s %8.3f %10.3f %8.3f %16.2f\n", label[n], o[n], x[n], sum[n], r[n]
    }
    printf "X server alone, against the bare loop: play %.2f, title %.2f\n", xr["play"], xr["title"]
    printf "peak resident memory: in play %.1f MB, on the title %.1f MB\n", rss / 1024, title_rss / 1024
    printf "limits: sum ratio %s, X server ratio %s, memory %s MB\n", ratio_limit, x_limit, rss_limit
    failed = 0
    if (sum["bare"] <= 0 || x["bare"] <= 0) { print "FAIL: the bare loop used no CPU; nothing to compare with"; exit 2 }
    for (k = 2; k <= 3; ++k) {
        n = names[k]
        if (r[n] > ratio_limit) { print "FAIL: " label[n] " costs more than " ratio_limit " times the bare loop"; failed = 1 }
        if (xr[n] > x_limit) { print "FAIL: " label[n] " costs the X server more than " x_limit " times the bare loop"; failed = 1 }
    }
    if (rss / 1024 > rss_limit) { print "FAIL: the game'"'"'s peak resident memory is above " rss_limit " MB"; failed = 1 }
    exit failed
}' "$work/samples"
