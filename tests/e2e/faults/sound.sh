# Sourced by faults.sh: the sound. No device, a bogus or absent driver, a sound
# server that never answers or freezes under the game, a runtime folder libpulse
# complains about.

group "the sound: devices, drivers and sound servers"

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
focused_q() {
    xdotool windowfocus --sync "$window"
    xdotool key q
}
row_frozen_sound_server_q() { ends_despite_frozen_sound_server focused_q; }
row_frozen_sound_server_close() { ends_despite_frozen_sound_server close_window; }
row_frozen_sound_server_sigterm() { ends_despite_frozen_sound_server signal_game TERM; }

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

row "no audio device through the default driver" row_no_audio_device
row "a bogus audio driver (SDL_AUDIODRIVER=no_such_driver)" row_bogus_audio_driver
row "hang: a sound server that never answers, SIGTERM (1 s)" row_mute_sound_server
row "hang: a sound server that never answers, no signal (start bound 10 s)" row_mute_sound_server_start_bound
row "quiet: SDL_AUDIODRIVER=pipewire with no PipeWire (${start_bound} s)" row_pipewire_without_server
row "quiet: XDG_RUNTIME_DIR owned by another user (${start_bound} s)" row_runtime_dir_not_ours
row "frozen sound server: Q on the title (1 s)" row_frozen_sound_server_q
row "frozen sound server: the window closed (1 s)" row_frozen_sound_server_close
row "frozen sound server: SIGTERM (1 s)" row_frozen_sound_server_sigterm
row "quiet: another user's XDG_RUNTIME_DIR and HOME, as su leaves them (${start_bound} s)" row_other_users_runtime_dir
