# Sourced by faults.sh: the signals a shell, a terminal or a desktop sends.

group "signals"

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

row "SIGTERM" row_sigterm
row "SIGINT" row_sigint
row "SIGSTOP, two seconds, SIGCONT" row_stop_and_continue
row "signals: SIGHUP, SIGQUIT, SIGUSR1 (${exit_bound} s each)" row_other_signals
