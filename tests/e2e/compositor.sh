#!/usr/bin/env bash
# Whether anybody can see the game's window, as the game keeps it from the window's
# events, through what a desktop does to it under openbox: a compositor (xcompmgr)
# started over the playing game and stopped again, the window covered whole by
# another (a window covered is not hidden: a compositor may still show it), minimised and restored with and without
# the compositor, unmapped and mapped from outside, and the window manager gone and
# back (the window reparented to the root and into a new frame). The game runs with
# the present-time probe loaded; its presents say whether it draws: about 60 a
# second while seen, none while hidden.
#
# Usage: tests/e2e/compositor.sh KRYNDAL PROBE_LIBRARY   (exits 77 when a tool is missing)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/openbox.sh"
game_bin=${1:?usage: compositor.sh KRYNDAL PROBE_LIBRARY}
probe=${2:?usage: compositor.sh KRYNDAL PROBE_LIBRARY}
require_tools Xvfb openbox xcompmgr wmctrl xdotool xmessage
work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
compositor_pid=""
cover_pid=""
game_pid=""
trap 'stop_processes "$game_pid" "$cover_pid" "$compositor_pid" "$openbox_pid" "$xvfb_pid"; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
start_xvfb "$work" 1280x1024x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
start_openbox "$work" || { echo "FAIL: openbox did not start"; exit 1; }

log="$work/probe.log"
LD_PRELOAD="$(preload_for "$game_bin" "$probe")" KRYNDAL_PROBE_LOG="$log" "$game_bin" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window_up() { window=$(xdotool search --name '^Kryndal' 2>/dev/null | head -n1) && [[ -n $window ]]; }
wait_until 20 window_up || { echo "FAIL: the game's window did not appear"; cat "$work/game.err"; exit 1; }

presents() { [[ -s $log ]] && wc -l <"$log" || echo 0; }
# After the action has had its effect (a second and a half), the presents over 2 s:
# "seen" wants at least 60 (120 when quiet), "hidden" none at all. The probe writes
# its log ten times a second.
step() {  # step WHAT seen|hidden ACTION...
    local what=$1 expect=$2
    shift 2
    "$@" >>"$work/tools.log" 2>&1
    sleep 1.5
    local from to
    from=$(presents)
    sleep 2
    to=$(presents)
    local count=$((to - from))
    if [[ $expect == seen ]]; then
        check "$what: drawn ($count presents in 2 s)" test "$count" -ge 60
    else
        check "$what: not drawn ($count presents in 2 s)" test "$count" -eq 0
    fi
}
start_compositor() { xcompmgr >"$work/xcompmgr.log" 2>&1 & compositor_pid=$!; }
stop_compositor() { stop_processes "$compositor_pid"; compositor_pid=""; }

cover() { xmessage -name kryndal-cover -geometry 1280x1024+0+0 cover >/dev/null 2>&1 & cover_pid=$!; }
uncover() { stop_processes "$cover_pid"; cover_pid=""; }
step "under openbox" seen true
step "covered whole by another window" seen cover
step "uncovered" seen uncover
step "a compositor started" seen start_compositor
step "minimised, composited" hidden xdotool windowminimize "$window"
step "restored, composited" seen xdotool windowactivate "$window"
step "covered, composited" seen cover
step "uncovered, composited" seen uncover
step "the compositor stopped" seen stop_compositor
step "minimised" hidden xdotool windowminimize "$window"
step "the compositor started while minimised" hidden start_compositor
step "restored" seen xdotool windowactivate "$window"
step "the compositor stopped again" seen stop_compositor
step "unmapped from outside" hidden xdotool windowunmap "$window"
step "mapped again" seen xdotool windowmap "$window"
step "the window manager gone" seen stop_processes "$openbox_pid"
step "the window manager back" seen start_openbox "$work"
step "minimised in the new frame" hidden xdotool windowminimize "$window"
step "restored in the new frame" seen xdotool windowactivate "$window"
check "the game still runs" game_alive
terminate_game
check "the game ended by SIGTERM with status 0 (it was $status)" test "$status" = 0
check "nothing printed on standard error" test ! -s "$work/game.err"
exit $((failures > 0))
