# Sourced by the end-to-end scripts (and tests/portable/check.sh): the checks they
# report through, bounded waits, reading pixels out of screenshots, starting and
# stopping their servers, and reaching a game's surface under a nested Weston.

# --- Reporting ----------------------------------------------------------------------

failures=0
pass() { echo "ok: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...: passes when the command succeeds
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# Exits 77 (ctest's skip) when one of the tools is not installed.
require_tools() {  # require_tools TOOL...
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh --tests)"
            exit 77
        fi
    done
}

# --- Waiting --------------------------------------------------------------------------

# Runs the command every 50 ms until it succeeds or SECONDS have passed; fails on
# the timeout. Waiting for a condition instead of sleeping a guessed time keeps a
# loaded machine from failing a test and an idle one from wasting time.
wait_until() {  # wait_until SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# The first window `xdotool search SEARCH_ARGS...` finds (--name, --class ...), asked
# again every 50 ms until one is there or SECONDS have passed; nothing when none
# came. xdotool's own --sync is not used: its search ends at once, finding nothing,
# on an X error, which a window it is reading raises by going away meanwhile (the
# window manager's and SDL's short-lived windows do).
find_window() {  # find_window SECONDS SEARCH_ARGS...
    local deadline=$((SECONDS + $1)) found
    shift
    while :; do
        found=$(timeout 5 xdotool search "$@" 2>/dev/null | head -n1)
        if [[ -n "$found" ]]; then
            echo "$found"
            return 0
        fi
        ((SECONDS < deadline)) || return 0
        sleep 0.05
    done
}

# The clock in milliseconds, into the variable NAME, and a pause, both without a
# fork: a row that holds the game to a bound of a second measures the game, not the
# time a loaded machine takes to start `date` or `sleep`.
stamp_ms() {  # stamp_ms NAME
    local now=${EPOCHREALTIME/[.,]/}
    printf -v "$1" '%d' $((now / 1000))
}
nap() {  # nap SECONDS: a read that times out on a pipe nobody writes to
    [[ -n "${nap_fd:-}" ]] || exec {nap_fd}<> <(:)
    read -r -t "$1" -u "$nap_fd" _ || true
}
# Whether every thread of the process is past its exit (the kernel's PF_EXITING
# flag, 0x4, the ninth field of each thread's stat): it runs none of its own code
# any more, and only the kernel's reclaiming of its memory is left, which for the
# sanitizer build's address space took a loaded machine up to a second.
all_exiting() {  # all_exiting PID
    local task stat fields seen=0
    for task in /proc/"$1"/task/*; do
        read -r stat 2>/dev/null <"$task/stat" || continue
        read -r -a fields <<<"${stat##*) }"
        (((fields[6] & 0x4) != 0)) || return 1
        seen=1
    done
    ((seen))
}
# Waits up to SECONDS for the process to end (or to be past its exit), looking
# every 5 ms without a fork, and stamps the moment into the variable NAME; fails on
# the timeout.
wait_gone_stamped() {  # wait_gone_stamped SECONDS PID NAME
    local deadline=$((SECONDS + $1))
    until has_ended "$2" || all_exiting "$2"; do
        ((SECONDS < deadline)) || return 1
        nap 0.005
    done
    stamp_ms "$3"
}

# --- Screenshots ----------------------------------------------------------------------

# Pixels of a region of a screenshot, one "x y r g b" line each, in screen coordinates.
region() {  # region PNG X Y WIDTH HEIGHT
    convert "$1" -alpha off -depth 8 -crop "${4}x${5}+${2}+${3}" +repage txt:- |
        awk -F'[ ,:()]+' -v ox="$2" -v oy="$3" '!/^#/ { print $1 + ox, $2 + oy, $3, $4, $5 }'
}
has_colour() {  # has_colour PNG X Y W H R G B
    region "$1" "$2" "$3" "$4" "$5" | awk -v c="$6 $7 $8" '$3" "$4" "$5 == c { found = 1 } END { exit !found }'
}
# The pixels of one colour in a screenshot, counted inside ImageMagick: every other
# pixel made black and those white, the mean times the area. (Listing a whole 900 x 700
# screenshot's pixels through awk took 5 to 8 s on a loaded machine: two or three
# looks in a wait of 20 s.)
colour_count() {  # colour_count PNG R G B
    convert "$1" -alpha off -fill black +opaque "rgb($2,$3,$4)" -fill white -opaque "rgb($2,$3,$4)" \
        -format '%[fx:int(mean * w * h + 0.5)]\n' info: 2>/dev/null || echo 0
}
# The box around the pixels of one colour: "WIDTH HEIGHT LEFT TOP", or nothing when
# the screenshot has none.
colour_box() {  # colour_box PNG R G B
    (($(colour_count "$@") > 0)) || return 0
    convert "$1" -alpha off -fill black +opaque "rgb($2,$3,$4)" -fill white -opaque "rgb($2,$3,$4)" \
        -trim -format '%w %h %X %Y\n' info: 2>/dev/null | tr -d +
}
# The brightest channel in a region of a screenshot, 0 to 255.
brightest() {  # brightest PNG W H X Y
    convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -format '%[fx:int(255*maxima)]' info: 2>/dev/null
}
# Mean column of the cannon's green in its rows of an 800 × 600 picture, or nothing
# when there is none.
cannon_x() {  # cannon_x PNG
    region "$1" 0 535 800 36 | awk '$3 == 50 && $4 == 255 && $5 == 50 { s += $1; n++ } END { if (n) printf "%d\n", s / n }'
}

# Whether the game started as game_pid still runs.
game_alive() { kill -0 "$game_pid" 2>/dev/null; }

# The LD_PRELOAD that loads a probe library into a program: a sanitizer build's
# runtime must come first in the process's libraries, so it goes ahead of the probe.
preload_for() {  # preload_for PROGRAM LIBRARY
    local runtime
    runtime=$(ldd "$1" 2>/dev/null | awk '/lib(a|ub)san\.so/ { printf "%s:", $3 }')
    echo "$runtime$2"
}

# --- Servers --------------------------------------------------------------------------

# Starts Xvfb (see scripts/lib/xvfb.sh) on a display it picks itself, with one
# screen of the given size and depth (default 1024x768x24); exports DISPLAY and sets
# xvfb_pid for the caller's cleanup.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

# Ends the processes that are still there (continued first, in case one was
# stopped) and waits for them.
stop_processes() {  # stop_processes PID...
    local pid
    for pid in "$@"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill -CONT "$pid" 2>/dev/null
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
}

# --- Weston ---------------------------------------------------------------------------

# Weston nested in Xvfb (its X11 backend, a 900 x 700 output window, started with
# --logger-scopes=log,proto so that it logs every protocol message) hands the keys X
# sends it to the surface that has its seat's keyboard. Two faults of Weston 10's X11
# backend decide how a test reaches that surface:
# - a pointer already in its window when the window appears, before its output is
#   set up, leaves Weston's own pointer at (0, 0) as NaN, and a click lands on
#   whatever lies there (the panel's terminal launcher); so no test clicks, and the
#   X pointer lies outside the window while Weston starts (weston_pointer_away).
#   A fresh Xvfb's pointer rests in the middle of its screen, and xdotool cannot
#   move it there while no window is mapped, so Weston's Xvfb has a screen of
#   2048 x 1536 or more: its middle lies outside the window Weston opens at (0, 0);
# - moving X's focus onto its window takes the seat's keyboard away and gives it back
#   on the FocusIn that follows, but only when the KeymapNotify after it arrives in
#   the same read; on a loaded machine it now and then does not, and then no surface
#   has the keyboard. X's focus is never moved: Xvfb's stays with the window under
#   the pointer, which lies on Weston's background (below), so X sends the keys to
#   Weston, and Weston to the surface it activated: the game's, once Weston's log
#   shows its keyboard enter there (weston_keys_to).
# Weston's own pointer starts at (100, 100) of its output, whatever X's pointer does,
# and when the game's window is placed under that point the game's surface has the
# pointer from its start; then Weston's X11 output window is now and then left showing
# an old picture for 20 to 50 seconds while the game runs on. So once Weston's output
# is set up, and before a game starts, the X pointer goes into Weston's window onto its
# background in the bottom left corner (weston_pointer_to_background), and Weston's
# pointer is there before any window is.
# Succeeds when the X pointer lies outside the 900 x 700 window Weston opens at (0, 0).
weston_pointer_away() {
    local x y
    eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
    x=${X:-0} y=${Y:-0}
    ((x >= 900 || y >= 700))
}

# Whether Weston sent some client a pointer enter or motion at X, Y of a surface.
weston_pointer_at() {  # weston_pointer_at WESTON_LOG X Y
    grep -qE " ev wl_pointer@[0-9]+\.(enter\([0-9]+, wl_surface@[0-9]+|motion\([0-9]+), $2\.000000, $3\.000000\)" "$1"
}
# Waits (20 s at most each) until Weston's output is set up, which its shell's
# background getting the pointer's first enter shows, then moves the X pointer into
# Weston's window onto the background in its bottom left corner, and waits until Weston
# has its pointer there.
weston_pointer_to_background() {  # weston_pointer_to_background WESTON_WINDOW WESTON_LOG
    wait_until 20 grep -qE " ev wl_pointer@[0-9]+\.enter\(" "$2" &&
        xdotool mousemove --sync --window "$1" 4 696 &&
        wait_until 20 weston_pointer_at "$2" 4 696
}

# Whether the last client that named its window APP_ID has Weston's keyboard: the last
# keyboard enter or leave Weston sent to it since it named the window.
weston_keyboard_in() {  # weston_keyboard_in WESTON_LOG APP_ID
    awk -v named="set_app_id(\"$2\")" '
         / rq xdg_toplevel@[0-9]+\.set_app_id\(/ && index($0, named) { game = $4; has = 0 }
         game != "" && $4 == game && / ev wl_keyboard@[0-9]+\.enter\(/ { has = 1 }
         game != "" && $4 == game && / ev wl_keyboard@[0-9]+\.leave\(/ { has = 0 }
         END { exit !has }' "$1"
}

# Waits (20 s at most) until the client named APP_ID has Weston's keyboard; the keys
# pressed from then on reach it, the X pointer being in Weston's window
# (weston_pointer_to_background).
weston_keys_to() {  # weston_keys_to WESTON_LOG APP_ID
    wait_until 20 weston_keyboard_in "$1" "$2"
}

# --- Processes ------------------------------------------------------------------------

# Succeeds once the process is gone; for wait_until, before collecting its status.
has_ended() {  # has_ended PID
    ! kill -0 "$1" 2>/dev/null
}

# --- Ending the game ------------------------------------------------------------------

# Ends the game in game_pid with SIGTERM, if it still runs, and sets status to how it
# ended: its exit status, or "hung" when it outlived 15 s. Clears game_pid, so the
# caller's cleanup leaves the game alone.
terminate_game() {  # terminate_game: reads and clears game_pid, sets status
    if ! has_ended "$game_pid"; then
        kill -TERM "$game_pid"
        if wait_until 15 has_ended "$game_pid"; then
            wait "$game_pid"
            status=$?
        else
            status=hung
        fi
    else
        wait "$game_pid"
        status=$?
    fi
    game_pid=""
}
