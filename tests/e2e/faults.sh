#!/usr/bin/env bash
# The game started and stopped the hostile ways desktops, shells and users do, under
# Xvfb: every row of the table drives the real binary, must end within its own time
# bound, and must end the way the row says. A game that outlives its bound is a
# hang: its stacks are printed (gdb) and it is killed.
#
# The rows live in faults/, one file per thing they attack (the process, the
# display, Wayland, the X server, the window, input, signals, the sound, the message
# buses), written in the terms of faults/table.sh; this script sets the stage and
# runs them group by group.
#
# Usage: tests/e2e/faults.sh KRYNDAL CLOSE_WINDOW MUTE_SOCKET HOSTILE_X_CLIENT
#        (exits 77 when a tool is missing; KRYNDAL_FAULT_ROWS=REGEX runs only the
#        rows whose names match, KRYNDAL_FAULT_GROUPS=REGEX only the groups whose
#        file names match, such as "sound|buses")
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/common.sh"

usage="usage: faults.sh KRYNDAL CLOSE_WINDOW MUTE_SOCKET HOSTILE_X_CLIENT"
game_bin=${1:?$usage}
close_bin=${2:?$usage}
mute_socket_bin=${3:?$usage}
hostile_x_bin=${4:?$usage}
caption="Kryndal: Marnek Edition"
audio_line='^Audio Initialization Failed: .'

require_tools Xvfb xdotool import convert gdb xauth pulseaudio pactl setpriv

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
other_pids=()
cleanup() {
    stop_processes "$game_pid" "${other_pids[@]}" "$xvfb_pid"
    # The display group holds a display number while its row runs.
    if declare -F release_display >/dev/null; then
        release_display
    fi
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
main_display=$DISPLAY
main_pid=$xvfb_pid
export XDG_RUNTIME_DIR="$work"
# The table chooses the drivers: SDL's own choice unless a row names one.
unset SDL_VIDEODRIVER SDL_AUDIODRIVER WAYLAND_DISPLAY

# The sanitizer build is several times slower to start; every bound allows for it.
start_bound=30
exit_bound=15

source "$here/faults/table.sh"
for group_file in process display wayland x_server window input signals sound buses; do
    [[ "$group_file" =~ ${KRYNDAL_FAULT_GROUPS:-.} ]] || continue
    source "$here/faults/$group_file.sh"
done

# A choice of rows or groups that matches none runs nothing, which proves nothing.
if ((${#table[@]} == 0)); then
    echo "FAIL: no row ran (KRYNDAL_FAULT_ROWS='${KRYNDAL_FAULT_ROWS:-}'," \
        "KRYNDAL_FAULT_GROUPS='${KRYNDAL_FAULT_GROUPS:-}')"
    exit 1
fi
echo
echo "the fault table, as it ran on $game_bin:"
printf '  %s\n' "${table[@]}"
if ((failed_rows > 0)); then
    echo "$failed_rows row(s) failed"
    exit 1
fi
echo "every row passed"
