# Sourced by faults.sh: what the process is started with. Its standard streams
# closed or dead, its fonts missing, too few descriptors, no thread to be had.

group "the process: its standard streams, fonts and limits"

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

row "stdout closed (>&-), default audio driver" row_closed_stdout
row "stderr closed (2>&-), default audio driver" row_closed_stderr
row "stdout a pipe whose reader has gone" row_dead_pipe
row "no fonts (a fontconfig file with no directories)" row_no_fonts
row "a tight descriptor limit (ulimit -n 6)" row_tight_descriptor_limit
row "a low soft descriptor limit (ulimit -Sn 6)" row_low_soft_descriptor_limit
row "no thread: one process for the user (ulimit -u 1), SIGTERM and SIGINT (1 s)" row_no_thread_processes
row "no thread: a sound server that never answers, no signal (start bound 10 s)" row_no_thread_start_bound
