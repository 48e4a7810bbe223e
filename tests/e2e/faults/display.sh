# Sourced by faults.sh: finding an X display and starting on it. None named, one
# nobody answers, one that refuses the game, one the game cannot draw on.

group "the display: finding one and starting on it"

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

row_eight_bit_display() {
    # A display of 256 colours: SDL has no window surface format for it.
    start_own_xvfb eight 1024x768x8 || return
    run_to_end env DISPLAY="$own_display" SDL_AUDIODRIVER=dummy "$game_bin"
    stop_processes "$own_pid"
    expect_refusal "the window has no drawing surface: ."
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

row_no_randr() {
    start_own_xvfb norandr 1024x768x24 -extension RANDR || return
    launch env DISPLAY="$own_display" SDL_AUDIODRIVER=dummy "$game_bin" >"$work/out" 2>"$work/err"
    DISPLAY=$own_display plays_then_ends_quietly signal_game TERM
    stop_processes "$own_pid"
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

row "no DISPLAY" row_no_display
row "a DISPLAY with no server behind it" row_unreachable_display
row "a TCP DISPLAY that refuses (127.0.0.1:57)" row_refused_tcp_display
row "XDG_RUNTIME_DIR unset, no display" row_no_runtime_dir_no_display
row "XDG_RUNTIME_DIR unset, with a display" row_no_runtime_dir_with_display
row "an 8-bit display (no pixel format to draw on)" row_eight_bit_display
row "quiet: an X server that wants a cookie the game lacks (${exit_bound} s)" row_x_access_refused
row "quiet: an X server with one client slot left (${exit_bound} s)" row_one_free_slot
row "quiet: an X server without RANDR (${start_bound} s)" row_no_randr
row "deep colour: a 30-bit deep-colour screen (${start_bound} s)" row_deep_colour
