# Sourced by faults.sh: a session or system bus that takes the connection and never
# answers.

group "the message buses: one that never answers"

row_mute_session_bus() {
    start_mute_socket "$work/bus"
    launch env DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" "$game_bin" >"$work/out" 2>"$work/err"
    still_alive 1.5
    term_within_bound
    # Our line about the bus, nothing else.
    expect_lines "$work/err" 1 "^kryndal: the session bus"
    stop_helper
}

press_q() { xdotool windowfocus --sync "$window" key q; }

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

row "hang: a session bus that never answers, SIGTERM (1 s)" row_mute_session_bus
row "bus: a session bus that never answers, the game plays, Q quits (${start_bound} s)" row_mute_session_bus_plays
row "bus: a system bus that never answers, the game plays, Q quits (${start_bound} s)" row_mute_system_bus_plays
