#!/usr/bin/env bash
# Builds the Debian package from an already-built tree and checks what a player
# would get from it: the files it ships, the packages it pulls in, metadata that
# desktops and software centres accept, lintian's verdict, the binary's hardening,
# and a game that starts from the package.
#
# usage: check-package.sh BUILD_DIR OUTPUT_DIR   (exits 77 when a tool is missing)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/xvfb.sh"

build_dir=$(realpath "$1")
out_dir=$(realpath -m "$2")
app_id=io.github.kryndal.Kryndal
caption="Kryndal: Marnek Edition"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
need() {
    command -v "$1" > /dev/null ||
        { echo "SKIP: $1 is not installed (scripts/install-deps.sh --tests)"; exit 77; }
}
for tool in cpack dpkg-deb dpkg-shlibdeps file appstreamcli desktop-file-validate lintian \
            hardening-check Xvfb xdotool xprop; do
    need "$tool"
done

# A fresh output folder of its own, so a package left by a hand-run cpack in the
# build folder is never the one checked.
rm -rf "$out_dir"
mkdir -p "$out_dir"
cpack -G DEB -B "$out_dir" --config "$build_dir/CPackConfig.cmake" > "$out_dir/cpack.log" 2>&1 || {
    cat "$out_dir/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
}
shopt -s nullglob
debs=("$out_dir"/kryndal_*.deb)
shopt -u nullglob
if (( ${#debs[@]} != 1 )); then
    echo "FAIL: expected one kryndal_*.deb in $out_dir, found ${#debs[@]}" >&2
    exit 1
fi
deb=${debs[0]}
echo "package: $deb"

# --- control fields ---------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == kryndal ]] || fail "Package is '$(field Package)', not kryndal"
[[ "$(field Section)" == games ]] || fail "Section is '$(field Section)', not games"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
[[ -n "$(field Description)" ]] || fail "no Description"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] ||
    fail "Architecture is '$(field Architecture)'"

depends=$(field Depends)
echo "Depends: $depends"
# Package names only, one a line, without version constraints or alternatives.
dep_names=$(tr ',|' '\n\n' <<< "$depends" | sed -E 's/\(.*\)//; s/^[[:space:]]+//; s/[[:space:]]+$//')
for wanted in 'libsdl2-2\.0-[0-9]+' 'libsdl2-ttf-2\.0-[0-9]+' 'libsdl2-mixer-2\.0-[0-9]+' \
              'libfontconfig[0-9]*' 'libpixman-1-[0-9]+' 'fonts-liberation'; do
    grep -Eqx "$wanted" <<< "$dep_names" || fail "Depends lacks a package matching $wanted"
done

# --- contents ---------------------------------------------------------------
contents=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ {print $NF}' <<< "$contents" | sed 's|^\./||')
icon_sizes=(48 64 128 256)
for wanted in usr/games/kryndal \
              "usr/share/applications/$app_id.desktop" \
              "usr/share/metainfo/$app_id.metainfo.xml" \
              usr/share/man/man6/kryndal.6.gz \
              usr/share/doc/kryndal/README.md usr/share/doc/kryndal/copyright \
              usr/share/doc/kryndal/changelog.gz; do
    grep -qx "$wanted" <<< "$files" || fail "package lacks /$wanted"
done
for size in "${icon_sizes[@]}"; do
    wanted="usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    grep -qx "$wanted" <<< "$files" || fail "package lacks /$wanted"
done
# Nothing from the test or benchmark builds may ride along.
while IFS= read -r file; do
    case "$file" in
        usr/games/kryndal | usr/share/applications/* | usr/share/metainfo/* | \
            usr/share/doc/kryndal/* | usr/share/man/man6/kryndal.6.gz | \
            usr/share/icons/hicolor/*/apps/"$app_id".png) ;;
        *) fail "unexpected file in package: /$file" ;;
    esac
done <<< "$files"
grep -E '^-rwxr-xr-x .* \./usr/games/kryndal$' <<< "$contents" > /dev/null ||
    fail "/usr/games/kryndal is not an executable file 0755"

# Every file is dated by the newest changelog entry, or by SOURCE_DATE_EPOCH when one
# is given.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build_dir/CMakeCache.txt")
if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
    epoch=$SOURCE_DATE_EPOCH
else
    signoff=$(sed -n 's/^ -- .*>  //p' "$source_dir/packaging/changelog" | head -n 1)
    epoch=$(date -u -d "$signoff" +%s)
fi
stamp=$(date -d "@$epoch" '+%Y-%m-%d %H:%M')
while IFS= read -r line; do
    [[ "$line" == *" $stamp ./"* ]] || fail "not dated by the changelog ($stamp): $line"
done <<< "$contents"

# --- lintian: no error and no warning; the notes are shown ------------------
lintian_log="$out_dir/lintian.log"
lintian --pedantic --info --display-experimental "$deb" > "$lintian_log" 2>&1 || true
grep -v '^running with root privileges' "$lintian_log" || true
if grep -Eq '^[EW]: ' "$lintian_log"; then
    fail "lintian reports errors or warnings (above)"
fi
echo "lintian: $(grep -Ec '^[IPX]: ' "$lintian_log") note(s), no error or warning"

root=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2> /dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$root"

# The installed README must not show pictures the package does not carry.
if grep -nE '!\[[^]]*\]\(' "$root/usr/share/doc/kryndal/README.md"; then
    fail "the installed README shows pictures that are not installed (above)"
fi

# --- desktop entry and metadata, as shipped ---------------------------------
desktop="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ "$(entry Name)" == "$caption" ]] || fail "desktop Name is '$(entry Name)'"
[[ "$(entry Terminal)" == false ]] || fail "desktop Terminal is '$(entry Terminal)'"
[[ ";$(entry Categories)" == *";Game;"* && ";$(entry Categories)" == *";ArcadeGame;"* ]] ||
    fail "desktop Categories '$(entry Categories)' lack Game;ArcadeGame;"
exec_binary=$(entry Exec | awk '{print $1}')
[[ -x "$root/usr/games/$exec_binary" ]] || fail "desktop Exec '$exec_binary' is not in /usr/games"
[[ "$(entry Icon)" == "$app_id" ]] || fail "desktop Icon is '$(entry Icon)', not $app_id"
grep -q "<icon type=\"stock\">$app_id</icon>" "$metainfo" || fail "metainfo names no icon $app_id"
# Each icon is drawn at its own size, a picture of that size with its own alpha.
for size in "${icon_sizes[@]}"; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [[ -f "$png" ]] || continue
    described=$(file -b "$png")
    [[ "$described" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] ||
        fail "icon ${size}x${size} is '$described'"
done

# --- the binary carries the hardening Debian builds with ---------------------
hardening=$(hardening-check "$root/usr/games/kryndal" 2>&1 | grep -v '^running with root' || true)
echo "$hardening"
for property in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
                "Read-only relocations" "Immediate binding"; do
    grep -q "^ $property: yes" <<< "$hardening" || fail "hardening-check: $property is not yes"
done
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"

# appstreamcli fails on errors only; its warnings must fail here too. Its pedantic
# hints are shown.
appstream_log=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "appstreamcli rejects the metainfo"
echo "$appstream_log"
grep -Eq '^[EW]: ' <<< "$appstream_log" && fail "appstreamcli warns about the metainfo"
desktop_log=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects the desktop entry"
[[ -z "$desktop_log" ]] || { echo "$desktop_log"; fail "desktop-file-validate has remarks"; }

# --- the packaged game starts -----------------------------------------------
start_xvfb "$root" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
unset SDL_VIDEODRIVER SDL_AUDIODRIVER

# From an empty folder: the game must need nothing beside its binary.
mkdir "$root/run"
(cd "$root/run" && exec "$root/usr/games/kryndal") > "$root/game.log" 2>&1 &
game_pid=$!

window=
for _ in $(seq 600); do
    window=$(xdotool search --name "^$caption\$" 2> /dev/null | head -n 1 || true)
    [[ -n "$window" ]] && break
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.1
done
if [[ -z "$window" ]]; then
    cat "$root/game.log" >&2
    echo "FAIL: the packaged game opened no window named '$caption'" >&2
    exit 1
fi
echo "window: $window"

# The desktop entry ties the running window to itself by its class; the icon is
# what the panel shows for it.
wm_class=$(xprop -id "$window" WM_CLASS)
grep -q '"kryndal"' <<< "$wm_class" || fail "window class is $wm_class, not kryndal"
# The window is named as soon as it opens; the icon follows once the game has set
# itself up, so give it time.
icon=
for _ in $(seq 100); do
    icon=$(xprop -id "$window" _NET_WM_ICON 2> /dev/null | head -n 1 || true)
    [[ "$icon" == *"Icon (64 x 64)"* ]] && break
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.1
done
[[ "$icon" == *"Icon (64 x 64)"* ]] ||
    fail "the window has no 64 x 64 icon: the game must call window_.set_icon(make_window_icon())"

# Q on the title screen ends the game cleanly.
xdotool windowfocus --sync "$window" 2> /dev/null || true
xdotool key --clearmodifiers q
status=
for _ in $(seq 200); do
    if ! kill -0 "$game_pid" 2> /dev/null; then
        wait "$game_pid" && status=0 || status=$?
        break
    fi
    sleep 0.1
done
game_pid_was=$game_pid
if [[ -z "$status" ]]; then
    fail "the game did not quit on Q within 20 s"
elif (( status != 0 )); then
    cat "$root/game.log" >&2
    fail "the game exited with status $status"
fi
[[ -z "$status" ]] || game_pid=
echo "game $game_pid_was quit with status ${status:-none}"

if (( failures > 0 )); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
