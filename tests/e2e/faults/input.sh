# Sourced by faults.sh: the keyboard and the pointer. A flood of pointer motions in
# front of a key press, and another client grabbing the keyboard while a key is held.

group "input: a pointer flood and keyboard grabs"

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

row "hang: 100,000 pointer motions, then Q (${exit_bound} s)" row_pointer_flood
row "grab: Right let go during another client's keyboard grab (one frame)" row_keyboard_grab
row "grab: Right held through a keyboard grab counts again after it" row_keyboard_grab_held_through
