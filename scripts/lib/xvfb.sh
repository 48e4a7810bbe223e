# Sourced by the scripts that need a real X display: starts Xvfb on a display it
# picks itself (so several suites can run side by side), exports DISPLAY and sets
# xvfb_pid for the caller's cleanup. The screen is 1024x768x24 unless one is given
# (WIDTHxHEIGHTxDEPTH); further arguments go to Xvfb. Returns 1, with Xvfb's log on
# stderr, when no display came up within ten seconds.
start_xvfb() {  # start_xvfb WORK [SCREEN [XVFB ARGUMENT...]]
    local work=$1 screen=${2:-1024x768x24}
    shift $(( $# < 2 ? $# : 2 ))
    rm -f "$work/display"
    # -noreset: when its last client leaves, an X server resets by default, closing
    # whatever connection arrives meanwhile; a test that starts the game twice on
    # one server would then see a connection reset by a busy machine's luck.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [[ -s "$work/display" ]] && break
        sleep 0.05
    done
    if [[ ! -s "$work/display" ]]; then
        cat "$work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
}
