#!/usr/bin/env bash
# The Windows build checked under wine: its unit and replay tests (the golden
# replays give the same results as on Linux), the executable's icon and version
# information, the zip unpacked and the game played from it in a real window
# (Xvfb and openbox: caption and icon, Space starts, a held Right moves the
# cannon, the sounds reach SDL's disk driver, closing the window ends it with
# status 0), a font missing in bold named by its file, the window on a desktop
# scaled to 125 %, 150 % and 200 % (the display's LogPixels), and the installer: a
# silent install, the installed game started and quit with Q (status 0), a second
# install elsewhere that replaces the first, a stray uninstaller that spares it, a
# silent uninstall that leaves nothing behind (files, shortcuts, registry keys).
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
restart_wine() {
    wineserver -k 2>/dev/null
    wineserver -w
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1
}
# set_scale DPI: the desktop's scale, as Windows' display settings set it (96 is
# 100 %, 144 150 %, 192 200 %); wine reads it when its server starts.
set_scale() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    restart_wine
}
restart_wine
# The prefix is kept between runs: a run stopped half-way may have left another scale.
set_scale 96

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
check "its manifest declares it aware of each display's scale (PerMonitorV2, then PerMonitor)" \
    bash -c "grep -q 'RT_MANIFEST' '$work/resources.rc' &&
             grep -q 'PerMonitorV2, PerMonitor</dpiAwareness>' '$work/resources.rc' &&
             grep -q 'true/pm</dpiAware>' '$work/resources.rc'"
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
find_game_window() {
    find_window 30 --name "^${caption}\$"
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
window=$(find_game_window)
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
box=$(find_window 30 --name '^Kryndal$')
check "a failure to start shows a message box" test -n "$box"
[[ -n "$box" ]] && xdotool windowactivate --sync "$box" 2>/dev/null && xdotool key Return
wait_for_game 15
status=$?
check "and ends the game with status 1 (got $status)" test "$status" -eq 1
check "after one line of ours on standard error" \
    grep -q '^kryndal: video could not start: ' "$work/failed.err"

# --- "Courier New" without its bold face ---------------------------------------------
# The upright face is there, the bold one (and every other bold face the game could
# use instead) is not: the line names the missing file, not the family.
mkdir -p "$work/fonts-kept"
mv "$fonts/courbd.ttf" "$fonts/arialbd.ttf" "$work/fonts-kept/"
cp "$liberation/LiberationMono-Regular.ttf" "$fonts/cour.ttf"
(cd "$folder" && SDL_AUDIODRIVER=dummy exec wine ./kryndal.exe >"$work/nobold.out" 2>"$work/nobold.err") &
game_pid=$!
box=$(find_window 30 --name '^Kryndal$')
check "a missing bold face shows a message box" test -n "$box"
[[ -n "$box" ]] && xdotool windowactivate --sync "$box" 2>/dev/null && xdotool key Return
wait_for_game 15
status=$?
check "and ends the game with status 1 (got $status)" test "$status" -eq 1
expected='kryndal: no font for "Courier New" bold: C:\windows\Fonts\courbd.ttf is missing, '
check "the line names the missing face by its file ($(head -n1 "$work/nobold.err" | tr -d '\r'))" \
    grep -q -i -F "$expected" "$work/nobold.err"
rm -f "$fonts/cour.ttf"
mv "$work/fonts-kept/courbd.ttf" "$work/fonts-kept/arialbd.ttf" "$fonts/"

# --- a desktop scaled for its display --------------------------------------------------
# opened_at DPI: the game started from the zip at that scale; sets size to the
# window's, "WIDTHxHEIGHT" ("" when none opened), leaves its picture in
# $work/scaled-DPI.png, and quits it with Q.
shows_title() {  # shows_title WINDOW PNG: the title's green letters are drawn
    import -window "$1" "$2" 2>>"$work/import.log" &&
        convert "$2" -alpha off -fill black +opaque 'rgb(50,255,50)' -format '%[fx:mean>0.001]' info: |
        grep -q 1
}
opened_at() {
    size=""
    set_scale "$1"
    (cd "$folder" && SDL_AUDIODRIVER=dummy exec wine ./kryndal.exe >"$work/scaled.out" 2>"$work/scaled.err") &
    game_pid=$!
    window=$(find_game_window)
    if [[ -n "$window" ]]; then
        wait_until 15 shows_title "$window" "$work/scaled-$1.png"
        size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        xdotool key q
    fi
    wait_for_game 15
}
# On this 1024 x 768 screen 200 % would not fit: the window is as large as the screen
# holds it, frame and all, in the picture's shape.
opened_at 192
read -r width height <<<"${size/x/ }"
check "at 200 % on a 1024 x 768 screen the window is scaled as far as the screen holds it (${size:-none})" \
    test -n "$size" -a "${width:-0}" -gt 800 -a "${width:-0}" -le 1024 -a "${height:-0}" -le 768 \
    -a "$((${width:-0} * 3))" -eq "$((${height:-0} * 4))"
# A screen that holds 200 %: wine's desktop belongs to its display, so its server
# starts anew on the larger one.
wineserver -k 2>/dev/null
stop_processes "$openbox_pid" "$xvfb_pid"
start_xvfb "$work" 1920x1440x24 || { echo "FAIL: the larger Xvfb did not start"; exit 1; }
start_openbox "$work" || { echo "FAIL: openbox did not start on the larger screen"; exit 1; }
for row in "120 1000x750" "144 1200x900" "192 1600x1200"; do
    read -r dpi expected <<<"$row"
    opened_at "$dpi"
    check "at $((dpi * 100 / 96)) % the window opens at $expected (${size:-none})" test "$size" = "$expected"
done
# Whole multiples are crisp: every 2 x 2 block of the picture is one colour, and
# the picture is the whole title, not a corner of it.
convert "$work/scaled-192.png" -alpha off -sample 800x600 -sample 1600x1200 "$work/blocks.png" 2>/dev/null
off=$(compare -metric AE "$work/scaled-192.png" "$work/blocks.png" null: 2>&1)
check "at 200 % the picture is made of crisp 2 x 2 blocks ($off pixels off)" test "$off" = "0"
check "and holds the whole title (its purple alien at twice its place)" \
    has_colour "$work/scaled-192.png" 600 530 90 90 200 50 255
# Other scales are smooth: bilinear scaling makes colours between the picture's own,
# many more than the picture itself has (the 200 % one, crisp, sampled back).
own=$(convert "$work/scaled-192.png" -alpha off -sample 800x600 -format '%k' info: 2>/dev/null)
smooth=$(convert "$work/scaled-144.png" -alpha off -format '%k' info: 2>/dev/null)
check "at 150 % the picture is scaled smoothly (${smooth:-no} colours, the picture's own ${own:-none})" \
    test -n "$own" -a "${smooth:-0}" -gt "$((2 * ${own:-0}))"
set_scale 96
rm -rf "$work/zip"

# --- the installer ------------------------------------------------------------------------
# Everything a user sees of the prefix, before the install and after the uninstall:
# the files of the C: drive (wine's own folders and temporary files aside), the
# registry's uninstall entries and the programs' keys (a vendor's among them).
drive="$WINEPREFIX/drive_c"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kryndal'
snapshot() {  # snapshot FILE
    (cd "$drive" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | sort) >"$1"
    local key
    for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 'HKLM\Software' 'HKCU\Software'; do
        wine reg query "$key" 2>/dev/null | tr -d '\r' | sort >>"$1"
    done
}
entry_value() {  # entry_value NAME: the value of the game's uninstall entry, "" when none
    wine reg query "$entry" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_SZ *//p"
}
# The file a shortcut starts, as its link keeps it (in UTF-16 or the code page).
shortcut_starts() {  # shortcut_starts LNK WINDOWS-PATH
    local strings
    strings=$(x86_64-w64-mingw32-strings -a "$1"; x86_64-w64-mingw32-strings -a -el "$1")
    grep -q -i -F "$2" <<<"$strings"
}
# A folder of the player's own for games, where the second install goes; it is
# theirs, and stays.
mkdir -p "$drive/Games"
# The prefix is kept between runs: an uninstaller of an older build may have left the
# vendor's key behind.
wine reg delete 'HKLM\Software\The Kryndal developers' /f >/dev/null 2>&1
snapshot "$work/before.txt"
installed="$drive/Program Files/Kryndal"
wine "$installer" /S >"$work/install.log" 2>&1
status=$?
check "the installer ends with status 0 (got $status)" test "$status" -eq 0
check "the game is installed in C:\\Program Files\\Kryndal" test -f "$installed/kryndal.exe"
check "with SDL's DLLs" test -f "$installed/SDL2.dll" -a -f "$installed/SDL2_ttf.dll" -a -f "$installed/SDL2_mixer.dll"
shortcut=$(find "$drive" -path '*Start Menu*' -name 'Kryndal.lnk' 2>/dev/null | head -n1)
check "a Start Menu shortcut is there (${shortcut#"$drive/"})" test -n "$shortcut"
check "an uninstall entry is registered" wine reg query "$entry" >/dev/null

(cd "$installed" && SDL_AUDIODRIVER=dummy exec wine ./kryndal.exe >"$work/installed.out" 2>"$work/installed.err") &
game_pid=$!
window=$(find_game_window)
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

# --- installed again, in the same folder (an upgrade) ----------------------------------
wine "$installer" /S >"$work/install-again.log" 2>&1
status=$?
check "installing again into the same folder ends with status 0 (got $status)" test "$status" -eq 0
check "and leaves the game, its uninstaller, the entry and the shortcut there" \
    bash -c "test -f '$installed/kryndal.exe' -a -f '$installed/Uninstall.exe' -a -f '$shortcut' &&
             wine reg query '$entry' >/dev/null 2>&1"

# --- installed again, elsewhere ---------------------------------------------------
# The earlier installation goes first, its uninstaller with it: none is left in the
# old folder to take away the new installation's entry and shortcut.
elsewhere="$drive/Games/Kryndal"
wine "$installer" /S '/D=C:\Games\Kryndal' >"$work/install-elsewhere.log" 2>&1
status=$?
check "installing again into C:\Games\Kryndal ends with status 0 (got $status)" test "$status" -eq 0
check "the game is installed there" test -f "$elsewhere/kryndal.exe" -a -f "$elsewhere/Uninstall.exe"
check "the earlier installation is gone, its uninstaller and folder too" test ! -e "$installed"
check "the entry names the new folder ($(entry_value UninstallString))" \
    test "$(entry_value UninstallString)" = '"C:\Games\Kryndal\Uninstall.exe"'
check "and says where the game is ($(entry_value InstallLocation))" \
    test "$(entry_value InstallLocation)" = 'C:\Games\Kryndal'
shortcuts=$(find "$drive" -path '*Start Menu*' -name 'Kryndal.lnk' 2>/dev/null)
shortcut=$(head -n1 <<<"$shortcuts")
starts=""
[[ -n "$shortcut" ]] && shortcut_starts "$shortcut" 'C:\Games\Kryndal\kryndal.exe' && starts=yes
check "one Start Menu shortcut ($(grep -c . <<<"$shortcuts") found), starting the new installation's game" \
    test "$(grep -c . <<<"$shortcuts")" -eq 1 -a "$starts" = yes
# Were the old folder's uninstaller still there, it would be run by a player; then
# the new installation must still be whole.
if [[ -e "$installed/Uninstall.exe" ]]; then
    wine "$installed/Uninstall.exe" /S >"$work/uninstall-old.log" 2>&1
    sleep 5
fi
# An uninstaller in a folder the entry does not name (a copy kept of an older
# installation) takes away that folder's files and nothing of the installation.
stray="$drive/Games/Kryndal (old copy)"
mkdir -p "$stray"
cp "$elsewhere/Uninstall.exe" "$elsewhere/kryndal.exe" "$elsewhere/README.txt" "$stray/"
wine "$stray/Uninstall.exe" /S >"$work/uninstall-stray.log" 2>&1
check "an uninstaller of another folder takes its own folder away" wait_until 30 test ! -e "$stray"
check "and leaves the installation's entry" test "$(entry_value InstallLocation)" = 'C:\Games\Kryndal'
check "its files" test -f "$elsewhere/kryndal.exe" -a -f "$elsewhere/Uninstall.exe"
check "and its shortcut" test -f "$shortcut"

# The uninstaller copies itself to a temporary folder and runs from there, so the
# folder goes a moment after the first process has ended.
installed=$elsewhere
wine "$installed/Uninstall.exe" /S >"$work/uninstall.log" 2>&1
check "the uninstaller takes the game's folder away" wait_until 30 test ! -e "$installed"
wait_until 10 bash -c "! find '$drive' -path '*Start Menu*' -name 'Kryndal.lnk' | grep -q ."
check "the vendor's key is gone" bash -c "! wine reg query 'HKLM\Software\The Kryndal developers' >/dev/null 2>&1"
snapshot "$work/after.txt"
left=$(diff "$work/before.txt" "$work/after.txt" | grep '^[<>]' | head -n 20)
check "the uninstall leaves nothing behind, the shortcut and the vendor's key neither${left:+: $left}" test -z "$left"

if ((failures > 0)); then
    echo "$failures Windows check(s) failed"
    exit 1
fi
echo "all Windows checks passed"
