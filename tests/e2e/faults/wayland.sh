# Sourced by faults.sh: a Wayland socket that never answers, hangs up or is stale,
# and Wayland named first in SDL_VIDEODRIVER.

group "Wayland: a compositor that hangs or hangs up"

row_mute_wayland_socket() {
    start_mute_socket "$work/wayland-mute"
    run_to_end env -u DISPLAY WAYLAND_DISPLAY=wayland-mute "$game_bin"
    expect_refusal "video could not start: the Wayland socket $work/wayland-mute did not answer"
    stop_helper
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

row_wayland_first_in_a_list() {
    # SDL_VIDEODRIVER as SDL reads it: a list, any case. Without a runtime
    # directory the Wayland client library would complain on its own.
    launch env -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=Wayland,x11 SDL_AUDIODRIVER=dummy "$game_bin" \
        >"$work/out" 2>"$work/err"
    plays_then_ends_quietly signal_game TERM
}

row "hang: a Wayland socket that never answers (3 s)" row_mute_wayland_socket
row "Wayland: a Wayland socket that hangs up at once (${exit_bound} s)" row_wayland_socket_that_hangs_up
row "Wayland: a stale Wayland socket nobody listens on (${exit_bound} s)" row_stale_wayland_socket
row "Wayland: SDL_VIDEODRIVER=wayland,x11, the Wayland socket hangs up (${start_bound} s)" row_wayland_listed_first_but_broken
row "quiet: SDL_VIDEODRIVER=Wayland,x11 without XDG_RUNTIME_DIR (${start_bound} s)" row_wayland_first_in_a_list
