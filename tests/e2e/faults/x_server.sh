# Sourced by faults.sh: the X server lost or frozen under the game: killed while it
# plays, at moments of its start and between two of SDL's requests; stopped.

group "the X server: lost or frozen under the game"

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

row "the X server killed while the game runs" row_x_server_killed
row "DISPLAY on a frozen X server, then SIGTERM" row_frozen_x_server
row "hang: the X server stopped while playing, SIGTERM (1 s)" row_stopped_x_server_while_playing
row "X lost: the X server killed during the start, at 8 moments (${exit_bound} s each)" row_x_server_killed_early
row "X lost: the X server killed between two of SDL's requests (${exit_bound} s)" row_x_server_killed_between_requests
