#!/usr/bin/env bash
# The portable tarball played for real inside another system's root (a fresh
# debootstrap of some Debian release, with no SDL installed): unpacked into a
# read-only folder whose path has spaces and non-ASCII letters, started through its
# launcher, on the host's Xvfb (its socket bound into the root), with a PulseAudio
# server whose socket lies inside the root; under Weston too (nested in an Xvfb of its
# own) unless --x11-only. In each: the title drawn, Space, a held Right moving the
# cannon, a stop signal in play and Q on the title each ending the game with status 0.
#
# Usage: tests/portable/check.sh TARBALL ROOT [--x11-only | --wayland-only]
#   --x11-only:     X11 alone (for a root without libwayland-client)
#   --wayland-only: Weston alone, no DISPLAY (for a root without libX11)
# Needs root (mounts, chroot); exits 77 when a tool is missing.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/common.sh"

tarball=$(readlink -f "${1:?usage: check.sh TARBALL ROOT [--x11-only|--wayland-only]}")
root=$(readlink -f "${2:?usage: check.sh TARBALL ROOT [--x11-only|--wayland-only]}")
mode=${3:-both}
caption="Kryndal: Marnek Edition"
require_tools Xvfb xdotool import convert pulseaudio pactl
[[ $mode == --x11-only ]] || require_tools weston

work=$(mktemp -d)
xvfb_pid="" game_pid="" sound_pid="" weston_pid=""
mounted=()
cleanup() {
    stop_processes "$game_pid" "$weston_pid" "$sound_pid" "$xvfb_pid"
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null; done
    rm -rf "$work" "$root/run/kryndal-check"
}
trap cleanup EXIT
bind() {  # bind FROM TO [ro]
    mkdir -p "$2"
    mount --bind "$1" "$2" && mounted+=("$2")
    if [[ ${3:-} == ro ]]; then mount -o remount,bind,ro "$2"; fi
}

# The folder a player unpacked the game into, read-only for everyone.
inside="/opt/Spiele für alle/Kryndal Ærø"
rm -rf "$root/opt/Spiele für alle"
mkdir -p "$work/unpacked"
tar -xzf "$tarball" -C "$work/unpacked"
game_dir=$(tar -tzf "$tarball" | head -n 1 | cut -d / -f 1)
bind "$work/unpacked" "$root$inside" ro
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
bind /dev "$root/dev"
launcher="$inside/$game_dir/kryndal"

start_xvfb "$work" 1024x768x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# The sound server's socket, and a compositor's, in a runtime folder inside the root.
runtime="/run/kryndal-check"
mkdir -p -m 700 "$root$runtime"
env XDG_RUNTIME_DIR="$root$runtime" HOME="$root$runtime" \
    pulseaudio --daemonize=no -n --exit-idle-time=-1 --disable-shm=yes \
    --load="module-null-sink sink_name=kryndal_null" \
    --load="module-native-protocol-unix auth-anonymous=1" >"$work/pulseaudio.log" 2>&1 &
sound_pid=$!
sound() { XDG_RUNTIME_DIR="$root$runtime" HOME="$root$runtime" "$@"; }
wait_until 10 sound pactl info >/dev/null 2>&1 || { echo "FAIL: PulseAudio did not start"; exit 1; }

# Run in the background (`launch ... &`): the chroot takes the job's own process, so
# $! is the game's.
launch() {  # launch VAR=VALUE... COMMAND...: in the root, with a desktop session's environment
    exec chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" "$@"
}
green_pixels() {  # green_pixels WINDOW: the title's big green letters in its screenshot
    import -window "$1" "$work/shot.png" 2>/dev/null || { echo 0; return; }
    colour_count "$work/shot.png" 50 255 50
}
title_drawn() { (($(green_pixels "$1") > 1000)); }
shows_play() { import -window "$1" "$work/play.png" 2>/dev/null && has_colour "$work/play.png" 375 535 51 36 50 255 50; }
plays_sound() { [[ -n "$(sound pactl list short sink-inputs 2>/dev/null)" ]]; }
end_status() {  # end_status SECONDS: sets status to the game's once it ended, 124 if it did not
    status=124
    if wait_until "$1" has_ended "$game_pid"; then
        wait "$game_pid"
        status=$?
    fi
    stop_processes "$game_pid"
    game_pid=""
}
release=$(cat "$root/etc/debian_version")

if [[ $mode != --wayland-only ]]; then
    launch DISPLAY="$DISPLAY" "$launcher" >"$work/x11.out" 2>"$work/x11.err" &
    game_pid=$!
    window=$(find_window 20 --name "^${caption}\$")
    if [[ -z "$window" ]]; then
        fail "Debian $release, X11: no window appeared"
        sed 's/^/   | /' "$work/x11.err"
    else
        pass "Debian $release, X11: the window \"$caption\" opened"
        check "the title is drawn" wait_until 10 title_drawn "$window"
        cp "$work/shot.png" "$work/title.png" 2>/dev/null
        check "the sound plays on the PulseAudio server" wait_until 10 plays_sound
        xdotool windowfocus --sync "$window"
        xdotool key space
        check "Space starts a game" wait_until 10 shows_play "$window"
        before=$(cannon_x "$work/play.png")
        xdotool keydown Right
        sleep 0.5
        xdotool keyup Right
        moved() { import -window "$window" "$work/moved.png" 2>/dev/null && after=$(cannon_x "$work/moved.png") && ((after > ${before:-999} + 20)); }
        after=""
        check "holding Right moves the cannon (x ${before:-none} -> then more)" wait_until 5 moved
        # A stop signal ends a game in play as the window's close does.
        terminate_game
        check "a stop signal ends the game in play with status 0 (got $status)" test "$status" = 0
        # Q quits from the title.
        launch DISPLAY="$DISPLAY" "$launcher" >>"$work/x11.out" 2>>"$work/x11.err" &
        game_pid=$!
        window=$(find_window 20 --name "^${caption}\$")
        check "started again, the title is drawn" wait_until 10 title_drawn "${window:-0}"
        xdotool windowfocus --sync "${window:-0}" 2>/dev/null
        xdotool key q
        end_status 10
        check "Q on the title ends the game with status 0 (got $status)" test "$status" = 0
        check "nothing on standard error" test ! -s "$work/x11.err"
        sed 's/^/   | /' "$work/x11.err"
    fi
fi

start_weston() {
    output=""
    rm -f "$root$runtime/kryndal-wl" "$root$runtime/kryndal-wl.lock"
    # The pointer lies outside Weston's window while it starts and goes onto its
    # background once its output is set up, its protocol log tells when the game's
    # surface has the keyboard, and X's focus is never moved (the Weston part of
    # tests/e2e/common.sh).
    weston_pointer_away || { fail "the X pointer is not outside Weston's window"; return; }
    XDG_RUNTIME_DIR="$root$runtime" weston --backend=x11-backend.so --socket=kryndal-wl \
        --width=900 --height=700 --idle-time=0 --logger-scopes=log,proto >"$work/weston.log" 2>&1 &
    weston_pid=$!
    wait_until 10 test -S "$root$runtime/kryndal-wl"
    output=$(find_window 20 --class "^Weston Compositor$")
    if [[ -n "$output" ]] && ! weston_pointer_to_background "$output" "$work/weston.log"; then
        fail "Weston's pointer did not reach its background"
    fi
}
wayland_game() {
    launch WAYLAND_DISPLAY=kryndal-wl "$launcher" >>"$work/wl.out" 2>>"$work/wl.err" &
    game_pid=$!
}
keys_to_game() { weston_keys_to "$work/weston.log" kryndal; }
# Weston puts the game's window where it likes in its output: the cannon is found as
# the lowest thing drawn in green. The lowest green row of a screenshot, and the mean
# column of the green in the 40 rows above it.
lowest_green() {  # lowest_green PNG: prints "ROW COLUMN", or nothing when there is no green
    local width height top low
    read -r _ height _ top < <(colour_box "$1" 50 255 50)
    [[ -n "$height" ]] || return 0
    low=$((top + height - 1))
    width=$(identify -format '%w' "$1")
    region "$1" 0 $((low < 39 ? 0 : low - 39)) "$width" 40 |
        awk -v low="$low" '$3 == 50 && $4 == 255 && $5 == 50 { s += $1; c++ } END { if (c) printf "%d %d\n", low, s / c }'
}
# In play the cannon, near the picture's bottom edge, is more than 300 rows below the
# title's lowest green.
wayland_play() {
    import -window "$output" "$work/wl-play.png" 2>/dev/null || return 1
    read -r low before < <(lowest_green "$work/wl-play.png")
    ((${low:-0} > title_low + 300))
}
wayland_moved() {
    import -window "$output" "$work/wl-moved.png" 2>/dev/null || return 1
    read -r _ after < <(lowest_green "$work/wl-moved.png")
    ((${after:-0} > before + 20))
}
if [[ $mode != --x11-only ]]; then
    # Weston runs on an X server of its own, as in tests/e2e/wayland.sh: one whose
    # focus nothing has moved (the X11 run above moved it onto the game's window), and
    # whose screen's middle, where its pointer starts, lies outside Weston's window.
    stop_processes "$xvfb_pid"
    start_xvfb "$work" 2048x1536x24 || { echo "FAIL: Xvfb did not start for Weston"; exit 1; }
    start_weston
    if [[ -z "$output" ]]; then
        fail "Debian $release, Wayland: Weston did not come up"
        tail -n 20 "$work/weston.log"
    else
        wayland_game
        check "Debian $release, Wayland: the title is drawn in Weston" \
            wait_until 30 title_drawn "$output"
        read -r title_low _ < <(lowest_green "$work/shot.png")
        title_low=${title_low:-700}
        check "the game's surface has Weston's keyboard" keys_to_game
        xdotool key space
        low="" before="" after=""
        if wait_until 10 wayland_play; then pass "Space starts a game"; else fail "Space starts a game"; fi
        echo "   the lowest green row in Weston's output: ${low:-none} (on the title: $title_low)"
        xdotool keydown Right
        sleep 0.5
        xdotool keyup Right
        check "holding Right moves the cannon" wait_until 5 wayland_moved
        echo "   the cannon's column in Weston's output: ${before:-none} -> ${after:-none}"
        terminate_game
        check "a stop signal ends the game in play with status 0 (got $status)" test "$status" = 0
        wayland_game
        check "started again, the title is drawn" wait_until 30 title_drawn "$output"
        check "the game's surface has Weston's keyboard again" keys_to_game
        xdotool key q
        end_status 10
        check "Q on the title ends the game on Wayland with status 0 (got $status)" test "$status" = 0
        check "nothing on standard error" test ! -s "$work/wl.err"
        sed 's/^/   | /' "$work/wl.err"
    fi
fi

if [[ -n ${KRYNDAL_PORTABLE_SHOTS:-} ]]; then
    cp "$work"/*.png "$KRYNDAL_PORTABLE_SHOTS/" 2>/dev/null
fi
if ((failures > 0)); then
    # Left in the root, which tests/portable/run.sh keeps when its check failed.
    mkdir -p "$root/kryndal-check-failed"
    cp "$work"/*.png "$work"/*.log "$work"/*.err "$root/kryndal-check-failed/" 2>/dev/null
    echo "the screenshots and logs: $root/kryndal-check-failed"
    echo "$failures portable check(s) failed in Debian $release"
    exit 1
fi
echo "the portable game plays in Debian $release"
