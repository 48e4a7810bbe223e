# Sourced by the scripts that need a window manager on their X display: starts
# openbox on DISPLAY and sets openbox_pid for the caller's cleanup. Returns 1, with
# openbox's log on stderr, when it is not managing windows within fifteen seconds.
#
# Openbox names itself on the root window (what `wmctrl -m` reads) before it is
# ready for windows: a window mapped in between is neither managed nor mapped, and
# SDL, which waits for its window's map, then waits for ever. So a small window of
# ours (xmessage, from x11-utils) is mapped and must be managed first, and is mapped
# again if it was lost that way.
#
# Minimising is not animated: the animation moves the window's frame about, so a
# window read back during it is partly off the screen, and it would be part of the
# X server's CPU figure.
start_openbox() {  # start_openbox WORK
    local work=$1 probe managed
    cat >"$work/openbox-rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><animateIconify>no</animateIconify></theme>
</openbox_config>
EOF
    openbox --sm-disable --config-file "$work/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    for _ in $(seq 5); do
        xmessage -name kryndal-probe -title kryndal-probe ready >/dev/null 2>&1 &
        probe=$!
        managed=0
        for _ in $(seq 60); do
            if wmctrl -l 2>/dev/null | grep -q ' kryndal-probe$'; then
                managed=1
                break
            fi
            sleep 0.05
        done
        kill "$probe" 2>/dev/null
        wait "$probe" 2>/dev/null
        ((managed)) && return 0
    done
    cat "$work/openbox.log" >&2
    return 1
}
