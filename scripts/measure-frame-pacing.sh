#!/usr/bin/env bash
# Frame pacing as figures, side by side: the game in play, the game on its title and
# the bare SDL loop (tools/bare_loop.cpp), optionally beside the same two of another
# build of the game (the one before a change), all under one Xvfb, quiet and then
# with busy loops on every core the machine shares.
#
# Each program runs with the present-time probe (tools/present_probe.cpp) loaded, and
# takes its turn alone: the others stopped (SIGSTOP) and their windows off the screen,
# its own window given the focus, while kryndal_key_sender presses Left and Right in
# turn at random moments. Printed for each program and condition:
#   - read to present: from the return of the frame's last read of its events to the
#     return of its present (median, p99), where a round trip on the frame's path
#     shows;
#   - the intervals between presents (median, p1, p99) and the gaps over 25 ms a
#     minute;
#   - key to present: from a press leaving for the X server to the return of the
#     present of the frame that read it (median, p99, and how many took more than
#     18 ms, a frame and more);
#   - CPU, the program's own and the X server's, from the scheduler's nanosecond
#     counters (/proc/PID/schedstat), as seconds per 10 s, and the sum against the
#     bare loop's.
# Figures, not pass marks: exits 0 when it measured, 2 when it could not, 77 (ctest's
# skip) when Xvfb or xdotool is missing.
#
# Usage: scripts/measure-frame-pacing.sh [BUILD_DIR [BEFORE_DIR]]
#   BUILD_DIR   a tree built with the tests and the benchmarks (default: build/dev)
#   BEFORE_DIR  another tree's kryndal to measure beside it (optional)
# Environment: SECONDS_EACH (one turn, default 10), ROUNDS (turns each, default 3),
#   BUSY (busy loops under load, default 12), CONDITIONS (default "quiet loaded").
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

build_dir=${1:-build/dev}
before_dir=${2:-}
seconds=${SECONDS_EACH:-10}
rounds=${ROUNDS:-3}
busy=${BUSY:-12}
conditions=${CONDITIONS:-quiet loaded}
rate=4  # key presses a second

game_bin="$build_dir/kryndal"
bare_bin="$build_dir/bench/kryndal_bare_loop"
probe="$(readlink -f "$build_dir/tests/libkryndal_present_probe.so")"
sender="$build_dir/tests/kryndal_key_sender"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null ||
        { echo "SKIP: $tool is not installed (scripts/install-deps.sh --tests)" >&2; exit 77; }
done
for file in "$game_bin" "$bare_bin" "$probe" "$sender" ${before_dir:+"$before_dir/kryndal"}; do
    [[ -e "$file" ]] || { echo "measure-frame-pacing: $file is not built" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
declare -A pid=()
busy_pids=()
stop_busy() {
    local p
    for p in "${busy_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${busy_pids[@]}"; do wait "$p" 2>/dev/null || true; done
    busy_pids=()
}
cleanup() {
    stop_busy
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

start_xvfb "$work" || { echo "measure-frame-pacing: Xvfb did not start" >&2; exit 2; }
export XDG_RUNTIME_DIR="$work"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

names=(bare play title)
declare -A program=([bare]="$bare_bin" [play]="$game_bin" [title]="$game_bin")
declare -A label=([bare]="bare loop" [play]="game, in play" [title]="game, on the title")
if [[ -n $before_dir ]]; then
    names+=(before_play before_title)
    program[before_play]="$before_dir/kryndal"
    program[before_title]="$before_dir/kryndal"
    label[before_play]="before, in play"
    label[before_title]="before, on the title"
fi
for name in "${names[@]}"; do
    LD_PRELOAD="$probe" KRYNDAL_PROBE_LOG="$work/$name.probe" "${program[$name]}" \
        >"$work/$name.out" 2>"$work/$name.err" &
    pid[$name]=$!
done
declare -A window=()
for _ in $(seq 200); do
    for w in $(xdotool search --name '^Kryndal' 2>/dev/null); do
        owner=$(xdotool getwindowpid "$w" 2>/dev/null) || continue
        for name in "${names[@]}"; do
            [[ $owner != "${pid[$name]}" ]] || window[$name]=$w
        done
    done
    (( ${#window[@]} == ${#names[@]} )) && break
    sleep 0.1
done
for name in "${names[@]}"; do
    [[ -n "${window[$name]:-}" ]] ||
        { echo "measure-frame-pacing: the $name program's window did not appear" >&2; exit 2; }
done
# The games in play: started, and sheltered under the leftmost bunker (about 45
# frames of Left), so alien fire does not end them during the measurement.
for name in "${names[@]}"; do
    [[ $name == *play ]] || continue
    xdotool windowfocus --sync "${window[$name]}"
    xdotool key space
    xdotool keydown Left
    sleep 0.75
    xdotool keyup Left
done
sleep 0.25
for name in "${names[@]}"; do kill -STOP "${pid[$name]}"; done

run_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
: >"$work/windows"
: >"$work/keys"
turn() {  # turn CONDITION NAME
    local p=${pid[$2]} other
    for other in "${names[@]}"; do
        [[ $other == "$2" ]] || xdotool windowmove "${window[$other]}" 1100 0
    done
    xdotool windowmove "${window[$2]}" 112 84
    kill -CONT "$p"
    xdotool windowfocus --sync "${window[$2]}"
    sleep 0.5  # the move repaints the whole window once; not part of the figure
    local own0 x0
    own0=$(run_ns "$p")
    x0=$(run_ns "$xvfb_pid")
    "$sender" "$seconds" "$rate" >"$work/turn"
    echo "$1 $2 $(awk '$1 == "start" { s = $2 } $1 == "end" { e = $2 } END { print s, e }' "$work/turn") \
$(( $(run_ns "$p") - own0 )) $(( $(run_ns "$xvfb_pid") - x0 ))" >>"$work/windows"
    awk -v c="$1" -v n="$2" '$1 == "key" { print c, n, $2 }' "$work/turn" >>"$work/keys"
    kill -STOP "$p"
}
for condition in $conditions; do
    if [[ $condition == loaded ]]; then
        for _ in $(seq "$busy"); do
            bash -c 'while :; do :; done' &
            busy_pids+=($!)
        done
    fi
    for _ in $(seq "$rounds"); do
        for name in "${names[@]}"; do turn "$condition" "$name"; done
    done
    stop_busy
done
for name in "${names[@]}"; do
    kill -0 "${pid[$name]}" 2>/dev/null ||
        { echo "measure-frame-pacing: the $name program stopped during the measurement" >&2; exit 2; }
done
# SDL and the game's watchdog turn SIGTERM into a close: each ends its own way and
# writes the rest of its log.
for name in "${names[@]}"; do kill -CONT "${pid[$name]}"; kill "${pid[$name]}" 2>/dev/null || true; done
for name in "${names[@]}"; do wait "${pid[$name]}" 2>/dev/null || true; done
pid=()

# The values of one program under one condition, one file each: read-to-present,
# intervals and key-to-present in ms; counts on the last line of "counts".
extract() {  # extract CONDITION NAME
    awk -v c="$1" -v n="$2" -v dir="$work" '
    FILENAME ~ /windows$/ { if ($1 == c && $2 == n) { w++; ws[w] = $3; we[w] = $4; own += $5; x += $6; span += $4 - $3 } next }
    FILENAME ~ /keys$/ { if ($1 == c && $2 == n) { k++; key[k] = $3 } next }
    $1 == "P" {
        t = $2; inside = 0
        for (i = 1; i <= w; ++i) if (t >= ws[i] && t <= we[i]) inside = i
        if (!inside) { last = 0; next }
        frames++
        if ($3 > last && last > 0) print ($2 - $3) / 1e6 > (dir "/r2p")
        if (last > 0 && lastw == inside) {
            gap = (t - last) / 1e6; print gap > (dir "/intervals")
            if (gap > 25) gaps++
        }
        if ($5 > 0) { kp++; keyp[kp] = t }
        last = t; lastw = inside; replies += $6
    }
    END {
        j = 1; late = 0; lost = 0
        for (i = 1; i <= k; ++i) {
            while (j <= kp && keyp[j] <= key[i]) j++
            if (j > kp || keyp[j] - key[i] > 250e6) { lost++; continue }
            l = (keyp[j] - key[i]) / 1e6; print l > (dir "/latency")
            if (l > 18) late++
        }
        minutes = span / 60e9
        rate = (minutes > 0) ? gaps / minutes : 0
        owns = (span > 0) ? own / span * 10 : 0
        xs = (span > 0) ? x / span * 10 : 0
        each = frames ? replies / frames : 0
        printf "%d %.2f %d %d %d %.4f %.4f %.2f %d\n", frames, rate, k, late, lost, owns, xs, each, gaps + 0 > (dir "/counts")
    }' "$work/windows" "$work/keys" "$work/$2.probe"
}
# "median p1 p99" of a file of numbers.
percentiles() {  # percentiles FILE
    [[ -s $1 ]] || { echo "- - -"; return; }
    sort -g "$1" | awk '{ v[NR] = $1 } END {
        m = v[int((NR + 1) / 2)]; lo = v[int(NR * 0.01) + 1]; hi = v[int(NR * 0.99) + (NR * 0.99 == int(NR * 0.99) ? 0 : 1)]
        printf "%.3f %.3f %.3f\n", m, lo, hi }'
}

echo "frame pacing under one Xvfb, each program alone in turn: $rounds turns of $seconds s each," \
    "Left and Right pressed about $rate times a second"
echo "(times in ms; CPU in s per 10 s from /proc/PID/schedstat; busy loops under load: $busy)"
printf '%-7s %-21s | %-15s | %-21s %-9s | %-20s | %-6s %-6s %-6s %-6s | %s\n' \
    "" "" "read to present" "present intervals" "gaps" "key to present" "CPU" "" "" "" "replies"
printf '%-7s %-21s | %7s %7s | %6s %6s %7s %9s | %6s %6s %6s | %6s %6s %6s %6s | %s\n' \
    condition program median p99 median p1 p99 ">25ms/min" median p99 ">18ms" own X sum "/bare" "a frame"
for condition in $conditions; do
    declare -A sum=()
    for name in "${names[@]}"; do
        rm -f "$work/r2p" "$work/intervals" "$work/latency" "$work/counts"
        extract "$condition" "$name"
        read -r frames gaps_per_minute keys late lost own x replies gaps <"$work/counts"
        read -r r2p_median _ r2p_p99 < <(percentiles "$work/r2p")
        read -r int_median int_p1 int_p99 < <(percentiles "$work/intervals")
        read -r key_median _ key_p99 < <(percentiles "$work/latency")
        sum[$name]=$(awk -v a="$own" -v b="$x" 'BEGIN { printf "%.4f", a + b }')
        ratio=$(awk -v a="${sum[$name]}" -v b="${sum[bare]}" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }')
        printf '%-7s %-21s | %7s %7s | %6s %6s %7s %9s | %6s %6s %3s/%-3s | %6.3f %6.3f %6.3f %6s | %s\n' \
            "$condition" "${label[$name]}" "$r2p_median" "$r2p_p99" "$int_median" "$int_p1" "$int_p99" \
            "$gaps_per_minute" "$key_median" "$key_p99" "$late" "$keys" "$own" "$x" "${sum[$name]}" "$ratio" \
            "$replies"
        if (( lost > 0 )); then
            echo "        ($lost of the $keys presses were never read by ${label[$name]})"
        fi
    done
    unset sum
done
echo "replies a frame: the X server's replies the program waited on outside its presents"
