# Sourced by faults.sh: how a row runs the game, what it checks, and the peers and
# bounds that rows of several groups share. The groups of rows (the other files of
# this folder) are written in these terms.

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
    window=$(find_window "$start_bound" --name "^${caption}\$")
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

# A row fails when any of its checks fails (common.sh's fail counts them).
table=()
failed_rows=0
row_note=""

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

# Names the group whose rows follow; its heading goes into the table before the
# first of them that runs.
group() {  # group TITLE
    group_title=$1
    group_shown=""
}
row() {  # row NAME FUNCTION
    [[ "$1" =~ ${KRYNDAL_FAULT_ROWS:-.} ]] || return 0
    if [[ -z "$group_shown" ]]; then
        group_shown=1
        echo "== $group_title"
        table+=("== $group_title")
    fi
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

# Rows that must not start: status 1 and one line of ours on stderr, nothing else.
expect_refusal() {  # expect_refusal REGEX
    expect_status 1
    expect_lines "$work/err" 1 "^kryndal: $1"
    expect_lines "$work/out" 0
    note_line "$work/err"
}

# --- Bounds and peers: what the rows of several groups share ----------------------

# A stop signal must end the game this soon, whatever it waits for (the watchdog
# gives the loop half a second, then ends the process itself).
stop_bound_ms=1000
# The watchdog's bound on a start that never finishes (Watchdog::STEP_BOUND).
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

# The game as another user (nobody) can run it: a copy in the table's own folder,
# since the build tree may lie under a home no other user may enter (/root).
game_for_others() {
    if [[ ! -x "$work/game-for-others" ]]; then
        chmod 755 "$work"
        install -m 755 "$game_bin" "$work/game-for-others"
    fi
    echo "$work/game-for-others"
}
