#!/usr/bin/env bash
# The Windows build checked under wine: its unit and replay tests (the golden
# replays give the same results as on Linux), the executable's icon and version
# information, the zip unpacked and the game played from it in a real window
# (Xvfb and openbox: caption and icon, Space starts, a held Right moves the
# cannon, the sounds reach SDL's disk driver, closing the window ends it with
# status 0), and the installer: a silent install, the installed game started and
# quit with Q (status 0), a silent uninstall that leaves nothing behind, the Start
# Menu shortcut included.
#
# Usage: tests/windows/run.sh GAME-BUILD ZIP INSTALLER
# Run by scripts/windows.sh --test, which sets WINEPREFIX (a 64-bit prefix of the
# build's own), WINEDEBUG and WINEDLLOVERRIDES.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../e2e/common.sh"
source "$here/../../scripts/lib/openbox.sh"

game=${1:?usage: run.sh GAME-BUILD ZIP INSTALLER}
zip=${2:?usage: run.sh GAME-BUILD ZIP INSTALLER}
installer=${3:?usage: run.sh GAME-BUILD ZIP INSTALLER}
: "${WINEPREFIX:?run through scripts/windows.sh --test}"
jobs="${KRYNDAL_JOBS:-$(nproc)}"
caption="Kryndal: Marnek Edition"
# The window runs use SDL's real drivers unless a run names one; the tests are
# headless by their own entry.
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game/CMakeCache.txt")"

work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
game_pid=""
cleanup() {
    stop_processes "$game_pid"
    wineserver -k 2>/dev/null
    stop_processes "$openbox_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# A Windows path of a file of ours, for what the game reads from its environment.
windows_path() { echo "Z:${1//\//\\}"; }

# --- wine on a display ------------------------------------------------------------
# Wine's desktop process belongs to the display it started on, so the wine server
# is started anew once Xvfb and openbox are up; then one program first, before
# anything waits on a wine program's output (see scripts/windows.sh).
start_xvfb "$work" 1024x768x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
start_openbox "$work" || { echo "FAIL: openbox did not start"; exit 1; }
wineserver -k 2>/dev/null
wineserver -w
wineserver -p
wine cmd /c exit >/dev/null 2>&1

# Windows has "Courier New" and "Arial" as courbd.ttf and arialbd.ttf in its fonts
# folder; wine has neither, so the metric-compatible Liberation faces stand in.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
liberation=/usr/share/fonts/truetype/liberation
cp "$liberation/LiberationMono-Bold.ttf" "$fonts/courbd.ttf"
cp "$liberation/LiberationSans-Bold.ttf" "$fonts/arialbd.ttf"

# --- the unit and replay tests, under wine ------------------------------------------
# One test is left out: it needs a text SDL_ttf cannot draw, and the zero-width
# space it uses is one only to a SDL_ttf with HarfBuzz (Debian's); the Windows one is
# built without, and draws the face's box for a missing glyph instead.
if ctest --test-dir "$game" -L 'unit|replay' -E '^FailureLines\.ATextThatCannotBeDrawnIsOneLine$' \
        -j "$jobs" --output-on-failure --timeout 300 >"$work/ctest.log" 2>&1; then
    pass "the unit and replay tests pass under wine ($(grep -o 'tests passed, [0-9]* tests failed out of [0-9]*' "$work/ctest.log"); $(grep -o 'Total Test time (real) = *[0-9.]* sec' "$work/ctest.log" | tr -s ' '))"
else
    tail -n 60 "$work/ctest.log"
    fail "the unit and replay tests under wine"
fi
check "no test was skipped" bash -c "! grep -E -q 'Not Run|\*\*\*Skipped' '$work/ctest.log'"
check "the golden replays passed among them" grep -q 'GoldenReplay.*Passed' "$work/ctest.log"

# --- the executable ----------------------------------------------------------------
x86_64-w64-mingw32-windres -i "$game/kryndal.exe" -O rc >"$work/resources.rc" 2>&1
check "the executable carries an icon" grep -q 'RT_GROUP_ICON' "$work/resources.rc"
check "the executable carries its version, $version" \
    grep -q "VALUE \"ProductVersion\", \"$version\"" "$work/resources.rc"
x86_64-w64-mingw32-objdump -p "$game/kryndal.exe" >"$work/imports.txt"
check "the executable is a window program (no console)" \
    grep -q 'Subsystem.*(Windows GUI)' "$work/imports.txt"
unexpected=$(sed -n 's/^\tDLL Name: //p' "$work/imports.txt" |
    grep -v -i -x -E 'SDL2(_ttf|_mixer)?\.dll|kernel32\.dll|advapi32\.dll|msvcrt\.dll|user32\.dll|shell32\.dll|ole32\.dll')
check "the executable loads only SDL's DLLs and Windows' own (${unexpected:-none other})" \
    test -z "$unexpected"

# --- the zip ---------------------------------------------------------------------------
unzip -q "$zip" -d "$work/zip"
folder="$work/zip/kryndal-$version-win64"
contents=$(cd "$folder" 2>/dev/null && ls | sort | tr '\n' ' ')
check "the zip holds the game, SDL's DLLs, the licence and the readme ($contents)" \
    test "$contents" = "LICENSE.txt README.txt SDL2.dll SDL2_mixer.dll SDL2_ttf.dll kryndal.exe "

# --- a game played in the window, from the unpacked zip --------------------------------
# Nothing but the zip's own files: no DLL search path of the build's.
unset WINEPATH
find_window() {
    timeout 30 xdotool search --sync --name "^${caption}\$" 2>/dev/null | head -n1
}
shoot() {  # shoot WINDOW PNG
    import -window "$1" "$2" 2>>"$work/import.log"
}
shows_play() {  # shows_play WINDOW PNG
    shoot "$1" "$2" && has_colour "$2" 375 535 51 36 50 255 50
}
wait_for_game() {  # wait_for_game SECONDS -> the game's exit status, 124 when it runs on
    local status=124
    if wait_until "$1" has_ended "$game_pid"; then
        wait "$game_pid"
        status=$?
    fi
    stop_processes "$game_pid"
    game_pid=""
    return "$status"
}

sound="$work/sound.raw"
(cd "$folder" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(windows_path "$sound")" \
    exec wine ./kryndal.exe >"$work/play.out" 2>"$work/play.err") &
game_pid=$!
window=$(find_window)
if [[ -z "$window" ]]; then
    fail "no window captioned \"$caption\" appeared"
    cat "$work/play.err"
else
    pass "the window \"$caption\" opened"
    check "the window has an icon" bash -c "xprop -id $window _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = '"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key space
    check "Space starts a game: the cannon stands at the bottom centre" \
        wait_until 15 shows_play "$window" "$work/play.png"
    check "the formation's first alien is purple at its top left" \
        has_colour "$work/play.png" 90 72 60 32 200 50 255
    before=$(cannon_x "$work/play.png")
    xdotool keydown Right
    sleep 0.5
    xdotool keyup Right
    after=""
    cannon_moved_right() {
        shoot "$window" "$work/moved.png" || return 1
        after=$(cannon_x "$work/moved.png")
        [[ -n "$before" && -n "$after" ]] && ((after > before + 20))
    }
    wait_until 5 cannon_moved_right
    check "holding Right moves the cannon right (x ${before:-none} -> ${after:-none})" \
        test -n "$before" -a -n "$after" -a "${after:-0}" -gt "$((${before:-0} + 20))"
    # A shot, for a sound.
    xdotool key space
    sleep 1
    wmctrl -i -c "$window"
    wait_for_game 15
    status=$?
    check "closing the window ends the game with status 0 (got $status)" test "$status" -eq 0
    check "the game's sounds reached the disk driver's file" \
        bash -c "test -s '$sound' && test -n \"\$(tr -d '\\000' <'$sound' | head -c 1)\""
fi

# --- a failure to start: our line, and a message box, since nothing shows stderr ----
(cd "$folder" && SDL_VIDEODRIVER=no_such_driver SDL_AUDIODRIVER=dummy \
    exec wine ./kryndal.exe >"$work/failed.out" 2>"$work/failed.err") &
game_pid=$!
box=$(timeout 30 xdotool search --sync --name '^Kryndal$' 2>/dev/null | head -n1)
check "a failure to start shows a message box" test -n "$box"
[[ -n "$box" ]] && xdotool windowactivate --sync "$box" 2>/dev/null && xdotool key Return
wait_for_game 15
status=$?
check "and ends the game with status 1 (got $status)" test "$status" -eq 1
check "after one line of ours on standard error" \
    grep -q '^kryndal: video could not start: ' "$work/failed.err"
rm -rf "$work/zip"

# --- the installer ------------------------------------------------------------------------
# Everything a user sees of the prefix, before the install and after the uninstall:
# the files of the C: drive (wine's own folders and temporary files aside) and the
# registry's uninstall entries.
drive="$WINEPREFIX/drive_c"
snapshot() {  # snapshot FILE
    (cd "$drive" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | sort) >"$1"
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
        tr -d '\r' | sort >>"$1"
}
snapshot "$work/before.txt"
installed="$drive/Program Files/Kryndal"
wine "$installer" /S >"$work/install.log" 2>&1
status=$?
check "the installer ends with status 0 (got $status)" test "$status" -eq 0
check "the game is installed in C:\\Program Files\\Kryndal" test -f "$installed/kryndal.exe"
check "with SDL's DLLs" test -f "$installed/SDL2.dll" -a -f "$installed/SDL2_ttf.dll" -a -f "$installed/SDL2_mixer.dll"
shortcut=$(find "$drive" -path '*Start Menu*' -name 'Kryndal.lnk' 2>/dev/null | head -n1)
check "a Start Menu shortcut is there (${shortcut#"$drive/"})" test -n "$shortcut"
check "an uninstall entry is registered" \
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kryndal' >/dev/null

(cd "$installed" && SDL_AUDIODRIVER=dummy exec wine ./kryndal.exe >"$work/installed.out" 2>"$work/installed.err") &
game_pid=$!
window=$(find_window)
if [[ -z "$window" ]]; then
    fail "the installed game opened no window"
    cat "$work/installed.err"
    stop_processes "$game_pid"
    game_pid=""
else
    pass "the installed game opened its window"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key q
    wait_for_game 15
    status=$?
    check "Q on the title quits the installed game with status 0 (got $status)" test "$status" -eq 0
fi

# The uninstaller copies itself to a temporary folder and runs from there, so the
# folder goes a moment after the first process has ended.
wine "$installed/Uninstall.exe" /S >"$work/uninstall.log" 2>&1
check "the uninstaller takes the game's folder away" wait_until 30 test ! -e "$installed"
wait_until 10 bash -c "! find '$drive' -path '*Start Menu*' -name 'Kryndal.lnk' | grep -q ."
snapshot "$work/after.txt"
left=$(diff "$work/before.txt" "$work/after.txt" | grep '^[<>]' | head -n 20)
check "the uninstall leaves nothing behind, the shortcut neither${left:+: $left}" test -z "$left"

if ((failures > 0)); then
    echo "$failures Windows check(s) failed"
    exit 1
fi
echo "all Windows checks passed"
