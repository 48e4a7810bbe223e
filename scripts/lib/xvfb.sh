# Sourced by the scripts that need a real X display: starts Xvfb on a display it
# picks itself (so several suites can run side by side), exports DISPLAY and sets
# xvfb_pid for the caller's cleanup. Returns 1, with Xvfb's log on stderr, when no
# display came up.
start_xvfb() {
    local work=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.05
    done
    if [[ ! -s "$work/display" ]]; then
        cat "$work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
}
