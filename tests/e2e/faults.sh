#!/usr/bin/env bash
# The game started and stopped the hostile ways desktops, shells and users do, under
# Xvfb: every row of the table drives the real binary, must end within its own time
# bound, and must end the way the row says. A game that outlives its bound is a
# hang: its stacks are printed (gdb) and it is killed.
#
# Usage: tests/e2e/faults.sh KRYNDAL CLOSE_WINDOW MUTE_SOCKET HOSTILE_X_CLIENT
#        (exits 77 when a tool is missing; KRYNDAL_FAULT_ROWS=REGEX runs only the
#        rows whose names match)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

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
    release_display
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
main_display=$DISPLAY
export XDG_RUNTIME_DIR="$work"
# The table chooses the drivers: SDL's own choice unless a row names one.
unset SDL_VIDEODRIVER SDL_AUDIODRIVER WAYLAND_DISPLAY

# The sanitizer build is several times slower to start; every bound allows for it.
start_bound=30
exit_bound=15

# A row fails when any of its checks fails (common.sh's fail counts them).
table=()
failed_rows=0
row_note=""

# --- Running the game -------------------------------------------------------------

# Prints every thread's stack of the game, then kills it.
print_stacks_and_kill() {
    echo "   the game (pid $game_pid) is hung; its stacks:"
    gdb -p "$game_pid" -batch -ex "thread apply all bt" 2>/dev/null | grep -E '^(#|Thread)' | sed 's/^/     /'
    kill -CONT "$game_pid" 2>/dev/null
    kill -KILL "$game_pid" 2>/dev/null
}

# Waits up to SECONDS for the game to end; sets status (124 for a hang).
await_exit() {  # await_exit SECONDS
    status=124
    if wait_until "$1" has_ended "$game_pid"; then
        wait "$game_pid"
        status=$?
    else
        print_stacks_and_kill
        wait "$game_pid" 2>/dev/null
    fi
    game_pid=""
}

# The same, for a row that holds the game to a bound of its own: sets ended_ms to the
# moment the game was seen gone (empty for a hang).
await_exit_stamped() {  # await_exit_stamped SECONDS
    status=124
    ended_ms=""
    if wait_gone_stamped "$1" "$game_pid" ended_ms; then
        wait "$game_pid"
        status=$?
    else
        print_stacks_and_kill
        wait "$game_pid" 2>/dev/null
    fi
    game_pid=""
}

# Waits for the game's window and sets window (empty when none came).
await_window() {
    window=$(timeout "$start_bound" xdotool search --sync --name "^${caption}\$" 2>/dev/null | head -n1)
    [[ -n "$window" ]] || fail "no window appeared within ${start_bound}s"
}

# Waits until a screenshot of the window shows the cannon: the game is in play.
shows_cannon() {
    import -window "$window" "$work/in-play.png" 2>/dev/null && [[ -n "$(cannon_x "$work/in-play.png")" ]]
}
await_play() {
    wait_until "$start_bound" shows_cannon || fail "the game did not go into play on Space"
}

# The game still running after a while: it did not die quietly on its way in.
still_alive() {  # still_alive SECONDS
    sleep "$1"
    kill -0 "$game_pid" 2>/dev/null || fail "the game died on its own"
}

# Runs the game in the foreground for a start that must fail fast.
run_to_end() {  # run_to_end COMMAND... (stdout to $work/out, stderr to $work/err)
    "$@" >"$work/out" 2>"$work/err" &
    game_pid=$!
    await_exit "$exit_bound"
}

# --- What a row checks ------------------------------------------------------------

expect_status() {  # expect_status N
    ((status == $1)) || fail "status $status, expected $1"
}
expect_lines() {  # expect_lines FILE N [REGEX]: exactly N lines, each matching REGEX
    local count
    count=$(wc -l <"$1")
    if ((count != $2)); then
        fail "$(basename "$1") has $count lines, expected $2:"
        sed 's/^/     | /' "$1"
    elif [[ -n "${3:-}" ]] && ! grep -qE "$3" "$1"; then
        fail "$(basename "$1") does not match /$3/:"
        sed 's/^/     | /' "$1"
    fi
}
# Our one line, remembered for the table.
note_line() {  # note_line FILE
    row_note=$(head -n1 "$1")
}

row() {  # row NAME FUNCTION
    [[ "$1" =~ ${KRYNDAL_FAULT_ROWS:-.} ]] || return 0
    local failures_before=$failures
    row_note=""
    echo "-- $1"
    local started=$SECONDS
    "$2"
    local took=$((SECONDS - started))
    if [[ -n "$game_pid" ]]; then
        kill -KILL "$game_pid" 2>/dev/null
        wait "$game_pid" 2>/dev/null
        game_pid=""
    fi
    if ((failures > failures_before)); then
        failed_rows=$((failed_rows + 1))
        table+=("FAIL  $1 (${took}s)")
    else
        table+=("ok    $1 (${took}s)${row_note:+: $row_note}")
    fi
}

# A game with the default audio driver, which on a machine without a sound card fails
# for real; a machine whose card works skips the rows that need the failure.
audio_failed() {
    grep -qE "$audio_line" "$1"
}

# Starts a game that must come up in its window; the caller stops it.
launch() {  # launch COMMAND... (redirections are the caller's)
    "$@" &
    game_pid=$!
}

# The ways a row ends a game that came up.
signal_game() { kill -"$1" "$game_pid"; }
close_window() { "$close_bin" "$window"; }
destroy_window() { xdotool windowclose "$window"; }

# Waits for the launched game's window, lets it play a moment, ends it with ACTION
# and expects status 0.
plays_then_ends() {  # plays_then_ends ACTION...
    await_window
    still_alive 0.5
    [[ -n "$window" ]] && "$@"
    await_exit "$exit_bound"
    expect_status 0
}
# The same, and nothing may be printed on standard error.
plays_then_ends_quietly() {  # plays_then_ends_quietly ACTION...
    plays_then_ends "$@"
    expect_lines "$work/err" 0
}

# --- The rows ---------------------------------------------------------------------

row_closed_stdout() {
    launch "$game_bin" >&- 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
}

row_closed_stderr() {
    launch "$game_bin" 2>&- >"$work/out"
    plays_then_ends signal_game TERM
    if audio_failed "$work/out"; then
        expect_lines "$work/out" 1 "$audio_line"
    else
        expect_lines "$work/out" 0
    fi
}

row_dead_pipe() {
    # The reader is gone before the game writes its first line.
    launch "$game_bin" > >(exec true) 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
}

row_no_audio_device() {
    launch "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly close_window
    if ! audio_failed "$work/out"; then
        row_note="skipped: this machine's audio device works"
        return
    fi
    expect_lines "$work/out" 1 "$audio_line"
    note_line "$work/out"
}

row_bogus_audio_driver() {
    launch env SDL_AUDIODRIVER=no_such_driver "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly close_window
    expect_lines "$work/out" 1 "$audio_line"
    note_line "$work/out"
}

# Rows that must not start: status 1 and one line of ours on stderr, nothing else.
expect_refusal() {  # expect_refusal REGEX
    expect_status 1
    expect_lines "$work/err" 1 "^kryndal: $1"
    expect_lines "$work/out" 0
    note_line "$work/err"
}

row_no_display() {
    run_to_end env -u DISPLAY "$game_bin"
    expect_refusal "video could not start: no display found"
}

# A display number with no server behind it, held for the row. The lock file an X
# server takes for its number is taken in this script's name: a server that finds a
# lock naming a live process leaves the number alone (-displayfd moves on to the next).
# The number must also have no socket, in the file system or in the abstract
# namespace, which servers in other roots on the machine share.
held_display=""
hold_free_display() {  # sets held_display
    local n
    for ((n = 90; n < 300; ++n)); do
        if (set -C && printf '%10d\n' $$ >"/tmp/.X$n-lock") 2>/dev/null; then
            if [[ ! -e "/tmp/.X11-unix/X$n" ]] && ! grep -q "[ @]/tmp/\.X11-unix/X$n\$" /proc/net/unix; then
                held_display=$n
                return 0
            fi
            rm -f "/tmp/.X$n-lock"
        fi
    done
    return 1
}
release_display() {
    [[ -z "$held_display" ]] || rm -f "/tmp/.X$held_display-lock"
    held_display=""
}

row_unreachable_display() {
    hold_free_display || { fail "no display number between :90 and :299 could be held"; return; }
    run_to_end env DISPLAY=":$held_display" "$game_bin"
    expect_refusal "video could not start: .*\":$held_display\""
    release_display
}

row_refused_tcp_display() {
    run_to_end env DISPLAY=127.0.0.1:57 "$game_bin"
    expect_refusal 'video could not start: .*"127\.0\.0\.1:57"'
}

row_no_runtime_dir_no_display() {
    run_to_end env -u DISPLAY -u XDG_RUNTIME_DIR "$game_bin"
    expect_refusal "video could not start: no display found"
}

row_no_runtime_dir_with_display() {
    launch env -u XDG_RUNTIME_DIR "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
}

row_no_fonts() {
    cat >"$work/no-fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig></fontconfig>
EOF
    # Sound starts before the fonts load; its line is another row's business.
    run_to_end env FONTCONFIG_FILE="$work/no-fonts.conf" SDL_AUDIODRIVER=dummy "$game_bin"
    expect_refusal 'no font for the family "Courier New"'
}

row_tight_descriptor_limit() {
    run_to_end bash -c 'ulimit -n 6 && exec "$0"' "$game_bin"
    expect_refusal "too few file descriptors"
}

row_low_soft_descriptor_limit() {
    # Only the soft limit is low: the game raises it itself and plays.
    launch bash -c 'ulimit -Sn 6 && exec "$0"' "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
}

row_closed_by_window_manager() {
    launch "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly close_window
}

row_destroyed_from_outside() {
    launch "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly destroy_window
}

row_x_server_killed() {
    # A server of its own, so the table's display lives on.
    start_own_xvfb own || return
    launch env DISPLAY="$own_display" "$game_bin" >"$work/out" 2>"$work/err"
    DISPLAY=$own_display await_window
    still_alive 0.5
    kill -KILL "$own_pid"
    wait "$own_pid" 2>/dev/null
    await_exit "$exit_bound"
    expect_status 1
    expect_lines "$work/err" 1 '^kryndal: lost the connection to the X display'
    note_line "$work/err"
}

stop_with() {  # stop_with SIGNAL
    # A non-interactive shell starts background commands with SIGINT ignored, and
    # SDL leaves an ignored signal alone; a terminal's Ctrl-C finds it at default.
    launch env --default-signal="$1" "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly signal_game "$1"
}
row_sigterm() { stop_with TERM; }
row_sigint() { stop_with INT; }

row_stop_and_continue() {
    # Right is held through a two-second stop. A clock that caught up on the lost
    # frames would run them in a burst and throw the cannon to the edge; one that
    # holds its rate moves it only as far as the frames since SIGCONT take it.
    launch "$game_bin" >"$work/out" 2>"$work/err"
    await_window
    [[ -n "$window" ]] || return
    xdotool windowfocus --sync "$window"
    xdotool key space
    await_play
    kill -STOP "$game_pid"
    xdotool keydown Right
    sleep 2
    import -window "$window" "$work/stopped.png" 2>/dev/null
    kill -CONT "$game_pid"
    sleep 0.15
    import -window "$window" "$work/continued.png" 2>/dev/null
    xdotool keyup Right
    local before after
    before=$(cannon_x "$work/stopped.png")
    after=$(cannon_x "$work/continued.png")
    if [[ -z "$before" || -z "$after" ]]; then
        fail "the cannon was not found in the screenshots"
    else
        # 6 pixels a frame: 200 pixels is over half a second of frames, far more than
        # the moments between SIGCONT and the screenshot, far less than two seconds.
        row_note="the cannon moved $((after - before)) pixels in the first moments after SIGCONT"
        ((after - before < 200)) || fail "a burst of frames after SIGCONT: $row_note"
        ((after > before)) || fail "the game did not go on after SIGCONT: $row_note"
    fi
    kill -TERM "$game_pid"
    await_exit "$exit_bound"
    expect_status 0
    expect_lines "$work/err" 0
}

row_frozen_x_server() {
    # A server that accepts the connection and never answers: the game waits for it
    # as every X program does, but SIGTERM still ends it.
    start_own_xvfb frozen || return
    kill -STOP "$own_pid"
    DISPLAY=$own_display "$game_bin" >"$work/out" 2>"$work/err" &
    game_pid=$!
    sleep 1  # long enough for the game to be waiting on the server; nothing to see
    kill -TERM "$game_pid"
    await_exit "$exit_bound"
    kill -KILL "$own_pid"
    wait "$own_pid" 2>/dev/null
    ((status != 124)) || fail "SIGTERM did not end a game waiting for a frozen server"
    expect_lines "$work/out" 0
}

row_eight_bit_display() {
    # A display of 256 colours: SDL has no window surface format for it.
    start_own_xvfb eight 1024x768x8 || return
    run_to_end env DISPLAY="$own_display" SDL_AUDIODRIVER=dummy "$game_bin"
    stop_processes "$own_pid"
    expect_refusal "the window has no drawing surface: ."
}


# --- Hostile desktops: peers that hang, grab or flood ------------------------------

# A stop signal must end the game this soon, whatever it waits for (the watchdog
# gives the loop half a second, then ends the process itself).
stop_bound_ms=1000
# The watchdog's bound on a start that never finishes (Watchdog::START_BOUND).
start_timeout=10

now_ms() { date +%s%3N; }

# Sends SIGTERM and expects the game gone, status 0, within stop_bound_ms.
term_within_bound() {
    local sent
    stamp_ms sent
    kill -TERM "$game_pid"
    await_exit_stamped "$exit_bound"
    local took=$((${ended_ms:-$sent} - sent))
    expect_status 0
    row_note="ended ${took} ms after SIGTERM"
    ((took <= stop_bound_ms)) || fail "SIGTERM took ${took} ms, more than ${stop_bound_ms}"
}

# Starts a helper in the background and waits for its first line to be WORD.
start_helper() {  # start_helper NAME WORD COMMAND...: sets helper_pid
    local name=$1 word=$2
    shift 2
    "$@" >"$work/$name.out" 2>"$work/$name.err" &
    helper_pid=$!
    other_pids+=("$helper_pid")
    wait_until 10 grep -qsx "$word" "$work/$name.out" || fail "$name did not say '$word'"
}
stop_helper() { stop_processes "$helper_pid"; }

# A socket that takes connections and never answers, at PATH.
start_mute_socket() {  # start_mute_socket PATH [close]
    "$mute_socket_bin" "$@" 2>"$work/mute.err" &
    helper_pid=$!
    other_pids+=("$helper_pid")
    wait_until 10 test -S "$1" || fail "the mute socket $1 did not appear"
}

# A second display of its own, so the table's survives what the row does to it.
start_own_xvfb() {  # start_own_xvfb NAME [SCREEN [XVFB ARGUMENT...]]: sets own_display, own_pid
    local name=$1
    shift
    mkdir -p "$work/$name"
    start_xvfb "$work/$name" "$@" || { fail "an Xvfb of the row's own did not start"; return 1; }
    own_pid=$xvfb_pid
    own_display=$DISPLAY
    other_pids+=("$own_pid")
    xvfb_pid=$main_pid
    export DISPLAY=$main_display
}

row_never_mapped_then_sigterm() {
    start_helper wm managing "$hostile_x_bin" never-map
    launch "$game_bin" >"$work/out" 2>"$work/err"
    still_alive 1.5
    term_within_bound
    expect_lines "$work/err" 0
    stop_helper
}

row_never_mapped_start_bound() {
    start_helper wm managing "$hostile_x_bin" never-map
    run_to_end env SDL_AUDIODRIVER=dummy "$game_bin"
    expect_refusal "the game did not start within $start_timeout s: still waiting for the window manager"
    stop_helper
}

row_stopped_x_server_while_playing() {
    start_own_xvfb stopped || return
    launch env DISPLAY="$own_display" SDL_AUDIODRIVER=dummy "$game_bin" >"$work/out" 2>"$work/err"
    DISPLAY=$own_display await_window
    still_alive 0.5
    kill -STOP "$own_pid"
    sleep 0.3  # the game runs into the stopped server within a frame or two
    term_within_bound
    stop_processes "$own_pid"
    expect_lines "$work/err" 0
}

row_mute_sound_server() {
    mkdir -p "$work/pulse"
    start_mute_socket "$work/pulse/native"
    launch "$game_bin" >"$work/out" 2>"$work/err"
    still_alive 1.5
    term_within_bound
    expect_lines "$work/err" 0
    stop_helper
    rm -rf "$work/pulse"
}

row_mute_sound_server_start_bound() {
    mkdir -p "$work/pulse"
    start_mute_socket "$work/pulse/native"
    run_to_end "$game_bin"
    expect_refusal "the game did not start within $start_timeout s: still waiting for the sound server"
    stop_helper
    rm -rf "$work/pulse"
}

row_mute_session_bus() {
    start_mute_socket "$work/bus"
    launch env DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" "$game_bin" >"$work/out" 2>"$work/err"
    still_alive 1.5
    term_within_bound
    # Our line about the bus, nothing else.
    expect_lines "$work/err" 1 "^kryndal: the session bus"
    stop_helper
}

row_mute_wayland_socket() {
    start_mute_socket "$work/wayland-mute"
    run_to_end env -u DISPLAY WAYLAND_DISPLAY=wayland-mute "$game_bin"
    expect_refusal "video could not start: the Wayland socket $work/wayland-mute did not answer"
    stop_helper
}

row_pointer_flood() {
    # 100,000 motions: more than SDL's queue holds, had it kept them. A Q pressed
    # behind them must still quit.
    launch "$game_bin" >"$work/out" 2>"$work/err"
    await_window
    [[ -n "$window" ]] || return
    xdotool windowfocus --sync "$window"
    start_helper flood flooded "$hostile_x_bin" flood-pointer "$window" 100000
    local sent
    sent=$(now_ms)
    xdotool key q
    await_exit "$exit_bound"
    expect_status 0
    row_note="Q behind the flood quit after $(($(now_ms) - sent)) ms"
    expect_lines "$work/err" 0
}

row_x_server_killed_early() {
    # Killed at moments spread over the start, from before the first connection to
    # the window's first frames: every one gets our line.
    local delay silent=0
    for delay in 0.01 0.03 0.05 0.07 0.09 0.12 0.16 0.25; do
        start_own_xvfb early || return
        DISPLAY=$own_display SDL_AUDIODRIVER=dummy "$game_bin" >"$work/out" 2>"$work/err" &
        game_pid=$!
        sleep "$delay"
        kill -KILL "$own_pid"
        wait "$own_pid" 2>/dev/null
        await_exit "$exit_bound"
        if ((status != 1)) || [[ $(wc -l <"$work/err") != 1 ]] ||
            ! grep -q '^kryndal: ' "$work/err"; then
            silent=$((silent + 1))
            fail "killed after ${delay}s: status $status, stderr: $(tr '\n' '|' <"$work/err")"
        fi
    done
    row_note="8 kills, $silent without our line"
}

row_x_server_killed_between_requests() {
    # The window taking the focus has SDL ask the server three things in a row (the
    # keymap, the pointer, the modifier map) and use each answer. gdb stops the game
    # at the last question, the server is killed there, and the game goes on: an
    # answer that never came must end the game with our line, not in SDL's hands.
    # gdb stops only the thread at the question (non-stop): stopping every thread
    # would catch one of the game's threads ending, which gdb then fails to resume
    # ("Couldn't get registers: No such process"). The row's bound runs from the
    # kill, which gdb stamps, to the game's end, which gdb stamps too: gdb's own
    # start and the game's under it take what the machine gives them.
    start_own_xvfb between || return
    rm -f "$work/game-pid" "$work/killed-at" "$work/ended-at"
    cat >"$work/between.gdb" <<EOF
set breakpoint pending on
set pagination off
set non-stop on
break XGetModifierMapping
disable 1
break EventSource::poll
commands 2
  silent
  enable 1
  disable 2
  continue
end
run 2>$work/err
disable 1
python open("$work/game-pid", "w").write("%d\n" % gdb.selected_inferior().pid)
shell date +%s%3N >$work/killed-at
shell kill -KILL $own_pid
continue
shell date +%s%3N >$work/ended-at
print \$_exitcode
EOF
    DISPLAY=$own_display SDL_AUDIODRIVER=dummy \
        gdb -batch -x "$work/between.gdb" "$game_bin" >"$work/gdb" 2>&1 &
    local gdb_pid=$!
    # gdb at the question with the server killed, or gdb gone without getting there.
    wait_until 120 killed_or_gone "$gdb_pid"
    if ! wait_until "$exit_bound" has_ended "$gdb_pid"; then
        fail "the game did not end within ${exit_bound}s of the kill: $(gdb_tail)"
        [[ -s "$work/game-pid" ]] && kill -KILL "$(cat "$work/game-pid")" 2>/dev/null
        kill -KILL "$gdb_pid" 2>/dev/null
    fi
    wait "$gdb_pid" 2>/dev/null
    wait "$own_pid" 2>/dev/null
    if ! grep -q "hit Breakpoint 1" "$work/gdb"; then
        fail "the game never asked for the modifier map while reading its events: $(gdb_tail)"
        return
    fi
    grep -q '^\$1 = 1$' "$work/gdb" || fail "the game did not end with status 1: $(gdb_tail)"
    expect_lines "$work/err" 1 '^kryndal: lost the connection to the X display'
    note_line "$work/err"
    if [[ -s "$work/ended-at" ]]; then
        row_note+=" ($(($(cat "$work/ended-at") - $(cat "$work/killed-at"))) ms after the kill)"
    fi
}
killed_or_gone() {  # killed_or_gone GDB_PID
    [[ -s "$work/killed-at" ]] || has_ended "$1"
}
# gdb's last lines but its threads' comings and goings, on one line.
gdb_tail() {
    grep -v -E '^\[(New )?Thread' "$work/gdb" | tail -n 8 | tr '\n' '|'
}

row_wayland_socket_that_hangs_up() {
    start_mute_socket "$work/wayland-rude" close
    run_to_end env -u DISPLAY WAYLAND_DISPLAY=wayland-rude "$game_bin"
    expect_refusal "video could not start: the Wayland socket $work/wayland-rude closed the connection"
    stop_helper
}

row_stale_wayland_socket() {
    start_mute_socket "$work/wayland-stale"
    stop_helper  # its file stays behind, with nobody listening
    run_to_end env -u DISPLAY WAYLAND_DISPLAY=wayland-stale "$game_bin"
    expect_refusal "video could not start: the Wayland socket $work/wayland-stale refused the connection"
}

row_wayland_listed_first_but_broken() {
    # Listed first, the compositor is tried first; one that hangs up must leave
    # the game to the next driver in the list, not to SDL's Wayland driver.
    start_mute_socket "$work/wayland-rude" close
    launch env WAYLAND_DISPLAY=wayland-rude SDL_VIDEODRIVER=wayland,x11 SDL_AUDIODRIVER=dummy \
        "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
    stop_helper
}

row_x_access_refused() {
    # A server that wants a cookie the game does not have.
    echo "add :0 . $(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" | xauth -f "$work/cookies" -q
    start_own_xvfb guarded 1024x768x24 -auth "$work/cookies" || return
    run_to_end env DISPLAY="$own_display" XAUTHORITY="$work/no-cookies" SDL_AUDIODRIVER=dummy "$game_bin"
    expect_refusal "video could not start: .* refused the connection \(access refused: \"."
    stop_processes "$own_pid"
}

no_free_slot() {  # no_free_slot FREE: FREE client slots left on a server of the row's own
    start_own_xvfb full 1024x768x24 -maxclients 64 || return
    DISPLAY=$own_display start_helper slots holding "$hostile_x_bin" fill-slots "$1"
    run_to_end env DISPLAY="$own_display" SDL_AUDIODRIVER=dummy "$game_bin"
    expect_refusal "video could not start: .*\(no free client slot: \"Maximum number of clients reached\"\)"
    stop_helper
    stop_processes "$own_pid"
}
# One slot left: the display check takes it, and SDL's own connection is refused.
# (With none left at all, Xvfb sometimes stops taking connections instead of
# refusing them, and the game's line then says no server answers.)
row_one_free_slot() { no_free_slot 1; }

row_wayland_first_in_a_list() {
    # SDL_VIDEODRIVER as SDL reads it: a list, any case. Without a runtime
    # directory the Wayland client library would complain on its own.
    launch env -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=Wayland,x11 SDL_AUDIODRIVER=dummy "$game_bin" \
        >"$work/out" 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
}

row_no_randr() {
    start_own_xvfb norandr 1024x768x24 -extension RANDR || return
    launch env DISPLAY="$own_display" SDL_AUDIODRIVER=dummy "$game_bin" >"$work/out" 2>"$work/err"
    DISPLAY=$own_display plays_then_ends_quietly signal_game TERM
    stop_processes "$own_pid"
}

row_pipewire_without_server() {
    launch env SDL_AUDIODRIVER=pipewire "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
    note_line "$work/out"
}

row_runtime_dir_not_ours() {
    # libpulse, through SDL or through ALSA's pulse plugin, says this one itself.
    mkdir -p "$work/theirs"
    chown nobody "$work/theirs" 2>/dev/null || { row_note="skipped: cannot give a directory away"; return; }
    launch env XDG_RUNTIME_DIR="$work/theirs" "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
    note_line "$work/out"
}

# The game started in play with Right held down, for the keyboard-grab rows; window
# stays empty when the game's window never appeared.
play_holding_right() {
    launch env SDL_AUDIODRIVER=dummy "$game_bin" >"$work/out" 2>"$work/err"
    await_window
    [[ -n "$window" ]] || return
    xdotool windowfocus --sync "$window"
    xdotool key space
    await_play
    xdotool keydown Right
}

row_keyboard_grab() {
    # Right held, then another client takes the keyboard and the key is let go
    # while it holds it: the release goes to the grabber, and the cannon must stop
    # within a frame of the grab, not run on to the edge.
    play_holding_right
    [[ -n "$window" ]] || return
    sleep 0.3
    start_helper grab grabbed "$hostile_x_bin" grab-keyboard 2
    xdotool keyup Right
    sleep 0.1
    import -window "$window" "$work/grab1.png" 2>/dev/null
    sleep 0.6
    import -window "$window" "$work/grab2.png" 2>/dev/null
    local first second
    first=$(cannon_x "$work/grab1.png")
    second=$(cannon_x "$work/grab2.png")
    if [[ -z "$first" || -z "$second" ]]; then
        fail "the cannon was not found in the screenshots"
    else
        row_note="the cannon moved $((second - first)) pixels in 0.6 s of the grab"
        # Six pixels a frame: one frame's step at most between the two pictures.
        ((second - first <= 6)) || fail "the cannon ran on during the grab: $row_note"
    fi
    wait "$helper_pid" 2>/dev/null
    kill -TERM "$game_pid"
    await_exit "$exit_bound"
    expect_status 0
    expect_lines "$work/err" 0
}

# The cannon's column in a fresh screenshot of the window (sets cannon, empty when
# it is not found).
cannon_now() {
    cannon=""
    import -window "$window" "$work/now.png" 2>/dev/null && cannon=$(cannon_x "$work/now.png")
}
cannon_past() {  # cannon_past X: the cannon is right of column X
    cannon_now
    [[ -n "$cannon" ]] && ((cannon > $1))
}
# The cannon in one place in two screenshots a quarter of a second apart, a dozen
# frames: the game has let go of the key (sets cannon).
cannon_still() {
    cannon_now
    local first=$cannon
    sleep 0.25
    cannon_now
    [[ -n "$first" && "$first" == "$cannon" ]]
}
# Past this column Right has less than 30 pixels left before the cannon meets the
# edge of the screen (its centre stops at 775).
near_edge=740

# Another client takes the keyboard and holds it until release_grab: the row's checks
# run while the grab lasts, however long the machine makes them.
take_grab() {
    rm -f "$work/grab.in"
    mkfifo "$work/grab.in"
    "$hostile_x_bin" grab-keyboard - <"$work/grab.in" >"$work/grab.out" 2>"$work/grab.err" &
    helper_pid=$!
    other_pids+=("$helper_pid")
    exec {grab_in}>"$work/grab.in"
    wait_until 10 grep -qsx grabbed "$work/grab.out" || fail "the grabbing client did not say 'grabbed'"
}
# Lets the grab go and waits until the client has ungrabbed and gone.
release_grab() {
    exec {grab_in}>&-
    wait "$helper_pid" 2>/dev/null
}

row_keyboard_grab_held_through() {
    # Right held all through a grab: the cannon stops while the grab lasts, and
    # goes on when the keyboard comes back with the key still down. On a server of
    # the row's own without autorepeat (-r): a repeated press after the grab would
    # move the cannon as well, whether the game counts the held key again or not.
    start_own_xvfb held 1024x768x24 -r || return
    export DISPLAY=$own_display
    held_through_grab
    export DISPLAY=$main_display
    stop_processes "$own_pid"
}
held_through_grab() {
    launch env SDL_AUDIODRIVER=dummy "$game_bin" >"$work/out" 2>"$work/err"
    await_window
    [[ -n "$window" ]] || return
    xdotool windowfocus --sync "$window"
    xdotool key space
    await_play
    # From the left edge, so that the cannon has the whole screen to cross however
    # slowly the screenshots come.
    xdotool keydown Left
    wait_until 10 cannon_still || fail "the cannon did not reach the left edge"
    local edge=${cannon:-0}
    xdotool keyup Left
    xdotool keydown Right
    # The game has the key before the grab takes the keyboard.
    wait_until 10 cannon_past "$edge" || fail "Right did not move the cannon"
    take_grab
    wait_until 10 cannon_still || fail "the cannon did not stop during the grab"
    local during=$cannon
    if [[ -z "$during" ]] || ((during >= near_edge)); then
        fail "the cannon ran on to column ${during:-?} during the grab"
        release_grab
        return
    fi
    local released
    released=$(now_ms)
    release_grab
    # What is still held counts again: the cannon moves on.
    if wait_until 10 cannon_past $((during + 30)); then
        row_note="the cannon moved on within $(($(now_ms) - released)) ms of the grab's end"
    else
        fail "the held key did not count again after the grab: the cannon stayed at $during"
    fi
    xdotool keyup Right
    kill -TERM "$game_pid"
    await_exit "$exit_bound"
    expect_status 0
    expect_lines "$work/err" 0
}

row_deep_colour() {
    start_own_xvfb deep 1024x768x30 || return
    # SDL's accelerated surface goes through Mesa's GL driver, which leaves blocks
    # behind at exit that only broad suppressions of it would hide from the
    # sanitizer build's leak check: off for this row alone.
    launch env DISPLAY="$own_display" SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game_bin" >"$work/out" 2>"$work/err"
    DISPLAY=$own_display plays_then_ends_quietly signal_game TERM
    stop_processes "$own_pid"
}

# --- A real sound server ----------------------------------------------------------

# A PulseAudio server of the row's own, on a null sink, run as the user the table
# runs as, in a runtime directory of its own; the game is started with that
# directory. Sets sound_runtime and sound_pid.
start_sound_server() {
    sound_runtime="$work/sound-runtime"
    rm -rf "$sound_runtime"
    mkdir -p "$sound_runtime"
    chmod 700 "$sound_runtime"
    # The server says a root user's warnings and its missing session bus on its own
    # standard error, which is the row's log, not the game's.
    env XDG_RUNTIME_DIR="$sound_runtime" HOME="$sound_runtime" \
        pulseaudio --daemonize=no -n --exit-idle-time=-1 --disable-shm=yes \
        --load="module-null-sink sink_name=kryndal_null" --load=module-native-protocol-unix \
        >"$work/pulseaudio.log" 2>&1 &
    sound_pid=$!
    other_pids+=("$sound_pid")
    wait_until 10 sound_server_answers || { fail "the sound server did not start"; sed 's/^/     | /' "$work/pulseaudio.log"; return 1; }
}
sound_server_answers() {
    XDG_RUNTIME_DIR="$sound_runtime" HOME="$sound_runtime" pactl info >/dev/null 2>&1
}
# Whether the game's sound is playing through the row's server.
game_plays_on_sound_server() {
    [[ -n "$(XDG_RUNTIME_DIR="$sound_runtime" HOME="$sound_runtime" pactl list short sink-inputs 2>/dev/null)" ]]
}

# The game on the title with its sound open on the row's server; the server is then
# stopped (SIGSTOP), and ACTION ends the game: it must be gone within stop_bound_ms
# of the action, status 0, nothing on standard error.
ends_despite_frozen_sound_server() {  # ends_despite_frozen_sound_server ACTION...
    start_sound_server || return
    # The sanitizer build's leak check runs when the game ends by itself, inside
    # its second, with every thread stopped (the watchdog's too); on a loaded
    # machine it alone took more than half a second. The ways of ending are
    # leak-checked in the table's other rows; here the game's time is measured.
    launch env XDG_RUNTIME_DIR="$sound_runtime" HOME="$sound_runtime" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$game_bin" >"$work/out" 2>"$work/err"
    await_window
    [[ -n "$window" ]] || return
    wait_until 10 game_plays_on_sound_server || fail "the game's sound did not open on the sound server"
    kill -STOP "$sound_pid"
    sleep 0.3  # the game's sound thread runs into the stopped server
    # The bound runs from the moment the action was sent: the tool that sends it
    # (xdotool, the closer) has returned. Its own start, slow on a loaded machine,
    # is not the game's.
    local sent
    "$@"
    stamp_ms sent
    await_exit_stamped "$exit_bound"
    local took=$((${ended_ms:-$sent} - sent))
    kill -CONT "$sound_pid"
    stop_processes "$sound_pid"
    expect_status 0
    expect_lines "$work/err" 0
    expect_lines "$work/out" 0
    row_note="ended ${took} ms after $1"
    ((took <= stop_bound_ms)) || fail "the game took ${took} ms to end, more than ${stop_bound_ms}"
}
press_q() { xdotool windowfocus --sync "$window" key q; }
focused_q() {
    xdotool windowfocus --sync "$window"
    xdotool key q
}
row_frozen_sound_server_q() { ends_despite_frozen_sound_server focused_q; }
row_frozen_sound_server_close() { ends_despite_frozen_sound_server close_window; }
row_frozen_sound_server_sigterm() { ends_despite_frozen_sound_server signal_game TERM; }

# The game as another user (nobody) can run it: a copy in the table's own folder,
# since the build tree may lie under a home no other user may enter (/root).
game_for_others() {
    if [[ ! -x "$work/game-for-others" ]]; then
        chmod 755 "$work"
        install -m 755 "$game_bin" "$work/game-for-others"
    fi
    echo "$work/game-for-others"
}

# As `su` without -l leaves a user: the game run as another user (nobody) with the
# first user's XDG_RUNTIME_DIR and HOME, on a machine with the sound server's
# package installed. libpulse complains about the directory from SDL's threads
# whenever they look for a sound device, and may start a sound server of its own
# that inherits the game's standard error.
row_other_users_runtime_dir() {
    if [[ "$(id -u)" != 0 ]]; then
        row_note="skipped: only root can run the game as another user"
        return
    fi
    local home="$work/su-home"
    mkdir -p "$home/runtime"
    chmod 755 "$work" "$home"
    chmod 700 "$home/runtime"
    # Leak checks off, as for every row run as nobody: the suppressions file lies in
    # the checkout, which another user may not be able to read.
    launch env XDG_RUNTIME_DIR="$home/runtime" HOME="$home" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$(game_for_others)" \
        >"$work/out" 2>"$work/err"
    await_window
    # SDL's sound threads look for devices every few seconds.
    still_alive 6
    kill -TERM "$game_pid"
    await_exit "$exit_bound"
    expect_status 0
    expect_lines "$work/err" 0
    note_line "$work/out"
}

# --- No thread to be had ----------------------------------------------------------

# The game started where it can make no thread: the watchdog's thread fails, and so
# do SDL's (its sound with them). SIGTERM and SIGINT must still end it with status 0
# within the bound.
term_signal_within_bound() {  # term_signal_within_bound SIGNAL
    local sent
    stamp_ms sent
    kill -"$1" "$game_pid"
    await_exit_stamped "$exit_bound"
    local took=$((${ended_ms:-$sent} - sent))
    expect_status 0
    row_note+="SIG$1 ended it after ${took} ms; "
    ((took <= stop_bound_ms)) || fail "SIG$1 took ${took} ms, more than ${stop_bound_ms}"
}
row_no_thread_processes() {
    # One process for the user, which the game already is. Root is not held to the
    # limit, so a root table runs the game as nobody. (An address-space limit denies
    # SDL's threads too, but on this machine never the watchdog's alone: at every
    # limit it leaves for the watchdog's thread, the window's surface fails first.)
    local run_as=()
    local bin="$game_bin"
    if [[ "$(id -u)" == 0 ]]; then
        bin="$(game_for_others)"
        run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    local signal
    for signal in TERM INT; do
        launch env --default-signal="$signal" SDL_AUDIODRIVER=dummy \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            "${run_as[@]}" bash -c 'ulimit -u 1 && exec "$0"' "$bin" >"$work/out" 2>"$work/err"
        await_window
        still_alive 0.5
        term_signal_within_bound "$signal"
        expect_lines "$work/err" 0
    done
}

row_no_thread_start_bound() {
    # Without a thread the timer keeps the start's bound: a sound server that never
    # answers ends the start with our line, as it does with the thread.
    local run_as=()
    local bin="$game_bin"
    local runtime="$work/no-thread-runtime"
    mkdir -p "$runtime/pulse"
    if [[ "$(id -u)" == 0 ]]; then
        bin="$(game_for_others)"
        chown -R nobody "$runtime"
        run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    start_mute_socket "$runtime/pulse/native"
    chmod 777 "$runtime/pulse/native"
    run_to_end env XDG_RUNTIME_DIR="$runtime" HOME="$runtime" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "${run_as[@]}" bash -c 'ulimit -u 1 && exec "$0"' "$bin"
    expect_refusal "the game did not start within $start_timeout s: still waiting for the sound server"
    stop_helper
}

# --- A message bus that never answers ------------------------------------------------

row_mute_session_bus_plays() {
    # The game finds out in one bounded exchange that the bus never answers, says
    # so in one line, and plays without it: Q on the title quits.
    start_mute_socket "$work/bus"
    local started
    started=$(now_ms)
    launch env DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" SDL_AUDIODRIVER=dummy "$game_bin" \
        >"$work/out" 2>"$work/err"
    await_window
    [[ -n "$window" ]] || return
    local took=$(($(now_ms) - started))
    still_alive 0.5
    press_q
    await_exit "$exit_bound"
    expect_status 0
    expect_lines "$work/err" 1 "^kryndal: the session bus at unix:path=$work/bus did not answer"
    note_line "$work/err"
    row_note="window after ${took} ms; $row_note"
    stop_helper
}

row_mute_system_bus_plays() {
    start_mute_socket "$work/system-bus"
    launch env DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus" SDL_AUDIODRIVER=dummy \
        "$game_bin" >"$work/out" 2>"$work/err"
    await_window
    [[ -n "$window" ]] || return
    still_alive 0.5
    press_q
    await_exit "$exit_bound"
    expect_status 0
    expect_lines "$work/err" 1 "^kryndal: the system bus at unix:path=$work/system-bus did not answer"
    note_line "$work/err"
    stop_helper
}

default_action() {  # default_action SIGNAL STATUS
    launch env --default-signal="$1" "$game_bin" >"$work/out" 2>"$work/err"
    await_window
    still_alive 0.5
    kill -"$1" "$game_pid"
    await_exit "$exit_bound"
    expect_status "$2"
}
row_other_signals() {
    local signal
    for signal in HUP:129 QUIT:131 USR1:138; do
        default_action "${signal%:*}" "${signal#*:}"
    done
    row_note="SIGHUP 129, SIGQUIT 131, SIGUSR1 138: their default action"
}

main_pid=$xvfb_pid
row "stdout closed (>&-), default audio driver" row_closed_stdout
row "stderr closed (2>&-), default audio driver" row_closed_stderr
row "stdout a pipe whose reader has gone" row_dead_pipe
row "no audio device through the default driver" row_no_audio_device
row "a bogus audio driver (SDL_AUDIODRIVER=no_such_driver)" row_bogus_audio_driver
row "no DISPLAY" row_no_display
row "a DISPLAY with no server behind it" row_unreachable_display
row "a TCP DISPLAY that refuses (127.0.0.1:57)" row_refused_tcp_display
row "XDG_RUNTIME_DIR unset, no display" row_no_runtime_dir_no_display
row "XDG_RUNTIME_DIR unset, with a display" row_no_runtime_dir_with_display
row "no fonts (a fontconfig file with no directories)" row_no_fonts
row "a tight descriptor limit (ulimit -n 6)" row_tight_descriptor_limit
row "a low soft descriptor limit (ulimit -Sn 6)" row_low_soft_descriptor_limit
row "an 8-bit display (no pixel format to draw on)" row_eight_bit_display
row "the window closed by the window manager" row_closed_by_window_manager
row "the window destroyed from outside (xdotool windowclose)" row_destroyed_from_outside
row "the X server killed while the game runs" row_x_server_killed
row "SIGTERM" row_sigterm
row "SIGINT" row_sigint
row "SIGSTOP, two seconds, SIGCONT" row_stop_and_continue
row "DISPLAY on a frozen X server, then SIGTERM" row_frozen_x_server
row "hang: a window manager that never maps the window, SIGTERM (1 s)" row_never_mapped_then_sigterm
row "hang: a window manager that never maps the window, no signal (start bound 10 s)" row_never_mapped_start_bound
row "hang: the X server stopped while playing, SIGTERM (1 s)" row_stopped_x_server_while_playing
row "hang: a sound server that never answers, SIGTERM (1 s)" row_mute_sound_server
row "hang: a sound server that never answers, no signal (start bound 10 s)" row_mute_sound_server_start_bound
row "hang: a session bus that never answers, SIGTERM (1 s)" row_mute_session_bus
row "hang: a Wayland socket that never answers (3 s)" row_mute_wayland_socket
row "hang: 100,000 pointer motions, then Q (${exit_bound} s)" row_pointer_flood
row "X lost: the X server killed during the start, at 8 moments (${exit_bound} s each)" row_x_server_killed_early
row "X lost: the X server killed between two of SDL's requests (${exit_bound} s)" row_x_server_killed_between_requests
row "Wayland: a Wayland socket that hangs up at once (${exit_bound} s)" row_wayland_socket_that_hangs_up
row "Wayland: a stale Wayland socket nobody listens on (${exit_bound} s)" row_stale_wayland_socket
row "Wayland: SDL_VIDEODRIVER=wayland,x11, the Wayland socket hangs up (${start_bound} s)" row_wayland_listed_first_but_broken
row "quiet: an X server that wants a cookie the game lacks (${exit_bound} s)" row_x_access_refused
row "quiet: an X server with one client slot left (${exit_bound} s)" row_one_free_slot
row "quiet: SDL_VIDEODRIVER=Wayland,x11 without XDG_RUNTIME_DIR (${start_bound} s)" row_wayland_first_in_a_list
row "quiet: an X server without RANDR (${start_bound} s)" row_no_randr
row "quiet: SDL_AUDIODRIVER=pipewire with no PipeWire (${start_bound} s)" row_pipewire_without_server
row "quiet: XDG_RUNTIME_DIR owned by another user (${start_bound} s)" row_runtime_dir_not_ours
row "grab: Right let go during another client's keyboard grab (one frame)" row_keyboard_grab
row "grab: Right held through a keyboard grab counts again after it" row_keyboard_grab_held_through
row "deep colour: a 30-bit deep-colour screen (${start_bound} s)" row_deep_colour
row "signals: SIGHUP, SIGQUIT, SIGUSR1 (${exit_bound} s each)" row_other_signals
row "frozen sound server: Q on the title (1 s)" row_frozen_sound_server_q
row "frozen sound server: the window closed (1 s)" row_frozen_sound_server_close
row "frozen sound server: SIGTERM (1 s)" row_frozen_sound_server_sigterm
row "quiet: another user's XDG_RUNTIME_DIR and HOME, as su leaves them (${start_bound} s)" row_other_users_runtime_dir
row "no thread: one process for the user (ulimit -u 1), SIGTERM and SIGINT (1 s)" row_no_thread_processes
row "no thread: a sound server that never answers, no signal (start bound 10 s)" row_no_thread_start_bound
row "bus: a session bus that never answers, the game plays, Q quits (${start_bound} s)" row_mute_session_bus_plays
row "bus: a system bus that never answers, the game plays, Q quits (${start_bound} s)" row_mute_system_bus_plays

echo
echo "the fault table, as it ran on $game_bin:"
printf '  %s\n' "${table[@]}"
if ((failed_rows > 0)); then
    echo "$failed_rows row(s) failed"
    exit 1
fi
echo "every row passed"
