# Sourced by faults.sh: the window ended from outside, and a window manager that
# never maps it.

group "the window: closed, destroyed or never mapped"

row_closed_by_window_manager() {
    launch "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly close_window
}

row_destroyed_from_outside() {
    launch "$game_bin" >"$work/out" 2>"$work/err"
    plays_then_ends_quietly destroy_window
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

row "the window closed by the window manager" row_closed_by_window_manager
row "the window destroyed from outside (xdotool windowclose)" row_destroyed_from_outside
row "hang: a window manager that never maps the window, SIGTERM (1 s)" row_never_mapped_then_sigterm
row "hang: a window manager that never maps the window, no signal (start bound 10 s)" row_never_mapped_start_bound
