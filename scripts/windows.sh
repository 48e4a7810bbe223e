#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows on Debian 13 or 12 and packs it: installs the
# mingw-w64 compilers, wine and NSIS from Debian, fetches the sources of SDL2,
# SDL2_ttf, SDL2_mixer, freetype and pixman with `apt-get source` (adding deb-src
# lines for the mirror the machine already uses when it has none), builds them for
# Windows once (kept in the build folder for the next run), builds the game and leaves
# kryndal-<version>-win64.zip and kryndal-<version>-win64.exe, the installer, in the
# build folder. Nothing is downloaded but Debian packages.
#
#   --test   also builds the tests and runs them under wine: the unit and replay
#            tiers, a real window under Xvfb and openbox, the zip and the installer
#
# KRYNDAL_WINDOWS_BUILD moves the build folder (default build/windows);
# KRYNDAL_JOBS caps the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
source scripts/lib/as-root.sh
source scripts/lib/deb-src.sh

test=false
case "${1:-}" in
    "") ;;
    --test) test=true ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

build="${KRYNDAL_WINDOWS_BUILD:-build/windows}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
jobs="${KRYNDAL_JOBS:-$(nproc)}"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
deps="$build/deps"
prefix="$deps/prefix"
started=$SECONDS
step() { printf '\n=== windows: %s (%ds in)\n' "$1" $((SECONDS - started)); }

# --- what the cross build needs from Debian --------------------------------------
# dpkg-dev unpacks what apt-get source fetches; meson and ninja build pixman where
# its source has no configure script; pkg-config finds the prefix's pixman for the
# game's build; googletest's sources are built for Windows for the tests.
# The test run drives a real window (Xvfb, openbox, xdotool,
# wmctrl, x11-utils for xprop and xmessage, imagemagick for its screenshots, the
# Liberation faces standing in for Windows' own) and unpacks the zip (unzip).
packages=(g++-mingw-w64-x86-64-posix wine wine64 nsis cmake make meson ninja-build pkg-config dpkg-dev
          xz-utils)
if $test; then
    packages+=(googletest xvfb openbox xdotool x11-utils wmctrl imagemagick unzip fonts-liberation)
fi
missing=()
for name in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$name")
    fi
done

# The sources come from deb-src entries for the mirror the machine already uses,
# added (by scripts/lib/deb-src.sh) only when apt knows no source for SDL2 yet.
source_lines_missing() {
    ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'
}

libraries=(sdl2 freetype sdl2-ttf sdl2-mixer pixman)
$test && libraries+=(googletest)
need_sources=false
for lib in "${libraries[@]}"; do
    [[ "$lib" == googletest || -f "$deps/$lib.done" ]] || need_sources=true
done

if (( ${#missing[@]} > 0 )) || { $need_sources && source_lines_missing; }; then
    step "installing from Debian"
    if $need_sources && source_lines_missing; then deb_src_add; fi
    as_root apt-get update
    if (( ${#missing[@]} > 0 )); then
        echo "windows: installing ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
fi

# --- the libraries, built for Windows once -------------------------------------
# Each is configured with the toolchain file and installed, stripped, into one
# prefix; a stamp file marks it done, so a second run skips it.
fetch_source() {  # fetch_source PACKAGE -> prints the unpacked folder
    local package=$1 dir
    mkdir -p "$deps/src"
    dir="$(find "$deps/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n1)"
    if [[ -z "$dir" ]]; then
        (cd "$deps/src" && apt-get source -q "$package" >"$deps/src/$package.log" 2>&1) || {
            tail -n 20 "$deps/src/$package.log" >&2
            echo "windows: apt-get source $package failed" >&2
            exit 1
        }
        dir="$(find "$deps/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n1)"
    fi
    echo "$dir"
}
# fetch_upstream_source PACKAGE: as fetch_source, but when the mirror has the
# upstream tarball and not the Debian part (this machine's lacks pixman's .diff.gz),
# the tarball alone, which apt has checked against the package's .dsc.
fetch_upstream_source() {
    local package=$1 dir tarball
    mkdir -p "$deps/src"
    dir="$(find "$deps/src" -maxdepth 1 -type d -name "$package-[0-9]*" 2>/dev/null | head -n1)"
    if [[ -z "$dir" ]] && ! (cd "$deps/src" && apt-get source -q "$package" >"$package.log" 2>&1); then
        tarball="$(find "$deps/src" -maxdepth 1 -name "${package}_*.orig.tar.*" | head -n1)"
        if [[ -z "$tarball" ]]; then
            tail -n 20 "$deps/src/$package.log" >&2
            echo "windows: apt-get source $package failed" >&2
            exit 1
        fi
        echo "windows: Debian's $package diff is not on the mirror; building its upstream tarball alone" >&2
        tar -xf "$tarball" -C "$deps/src"
    fi
    fetch_source "$package"
}
build_library() {  # build_library NAME SOURCE-DIR CMAKE-OPTION...
    local name=$1 source=$2
    shift 2
    [[ -f "$deps/$name.done" ]] && return 0
    step "building $name for Windows"
    rm -rf "$deps/build/$name"
    cmake -S "$source" -B "$deps/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DKRYNDAL_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release "$@" \
        >"$deps/build-$name.log" 2>&1 &&
        cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 &&
        cmake --install "$deps/build/$name" --strip >>"$deps/build-$name.log" 2>&1 || {
        tail -n 30 "$deps/build-$name.log" >&2
        echo "windows: building $name failed; the log is $deps/build-$name.log" >&2
        exit 1
    }
    touch "$deps/$name.done"
}
# build_autotools_library NAME SOURCE-DIR SUBDIRS CONFIGURE-OPTION...: the same for
# a library built with its configure script, for the mingw-w64 host; only the
# folders in SUBDIRS are built and installed (the library's, not its demos and
# tests), with the top folder's pkg-config file.
build_autotools_library() {
    local name=$1 source=$2 subdirs=$3
    shift 3
    [[ -f "$deps/$name.done" ]] && return 0
    step "building $name for Windows"
    local began=$SECONDS
    rm -rf "$deps/build/$name"
    mkdir -p "$deps/build/$name"
    (cd "$deps/build/$name" &&
        "$source/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
            --prefix="$prefix" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" "$@" &&
        make -j "$jobs" SUBDIRS="$subdirs" &&
        make SUBDIRS="$subdirs" install-strip) >"$deps/build-$name.log" 2>&1 || {
        tail -n 30 "$deps/build-$name.log" >&2
        echo "windows: building $name failed; the log is $deps/build-$name.log" >&2
        exit 1
    }
    touch "$deps/$name.done"
    echo "windows: $name built in $((SECONDS - began)) s"
}

# build_meson_library NAME SOURCE-DIR OPTION...: the same for a library built with
# meson, through a cross file for the mingw-w64 host. Each OPTION is NAME=VALUE and is
# passed only when the source's meson_options.txt has it (releases differ in which
# processors' fast paths they offer).
build_meson_library() {
    local name=$1 source=$2
    shift 2
    [[ -f "$deps/$name.done" ]] && return 0
    step "building $name for Windows"
    local began=$SECONDS cross="$deps/build/mingw-w64.cross" options=() skipped=() option
    mkdir -p "$deps/build"
    cat > "$cross" <<CROSS
[binaries]
c = 'x86_64-w64-mingw32-gcc-posix'
cpp = 'x86_64-w64-mingw32-g++-posix'
ar = 'x86_64-w64-mingw32-gcc-ar-posix'
strip = 'x86_64-w64-mingw32-strip'
windres = 'x86_64-w64-mingw32-windres'
pkg-config = 'pkg-config'

[properties]
pkg_config_libdir = '$prefix/lib/pkgconfig'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
    for option in "$@"; do
        if grep -Eq "(^|option\()[[:space:]]*'${option%%=*}'" "$source/meson_options.txt"; then
            options+=("-D$option")
        else
            skipped+=("${option%%=*}")
        fi
    done
    rm -rf "$deps/build/$name"
    (echo "options this release has not: ${skipped[*]:-none}" &&
        meson setup "$deps/build/$name" "$source" --cross-file "$cross" --prefix "$prefix" \
            --libdir lib --buildtype release --default-library static "${options[@]}" &&
        meson compile -C "$deps/build/$name" -j "$jobs" &&
        meson install -C "$deps/build/$name") >"$deps/build-$name.log" 2>&1 || {
        tail -n 30 "$deps/build-$name.log" >&2
        echo "windows: building $name failed; the log is $deps/build-$name.log" >&2
        exit 1
    }
    touch "$deps/$name.done"
    echo "windows: $name built in $((SECONDS - began)) s"
}

mkdir -p "$prefix"
# SDL2 as a DLL, its Windows video and audio back ends (and the disk audio driver
# the tests listen with); no test programs.
[[ -f "$deps/sdl2.done" ]] || build_library sdl2 "$(fetch_source libsdl2)" \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF
# freetype static and minimal, for SDL2_ttf to carry inside its DLL: the game
# renders outline faces only, so no compressed or PNG glyphs, no shaping.
[[ -f "$deps/freetype.done" ]] || build_library freetype "$(fetch_source freetype)" \
    -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
[[ -f "$deps/sdl2-ttf.done" ]] || build_library sdl2-ttf "$(fetch_source libsdl2-ttf)" \
    -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game's sounds are synthesised into WAV chunks: SDL2_mixer with WAV alone.
[[ -f "$deps/sdl2-mixer.done" ]] || build_library sdl2-mixer "$(fetch_source libsdl2-mixer)" \
    -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
# pixman scales the picture into the window: static, its x86 fast paths (chosen at
# run time by the CPU's features), nothing optional (no OpenMP, GTK or libpng, no
# tests or demos), built as Debian builds it: with its configure script where the
# source has one (Debian 12's 0.42), with meson where it has only meson (Debian 13's).
if [[ ! -f "$deps/pixman.done" ]]; then
    pixman_source="$(fetch_upstream_source pixman)"
    if [[ -x "$pixman_source/configure" ]]; then
        build_autotools_library pixman "$pixman_source" pixman --disable-shared --enable-static \
            --disable-openmp --disable-gtk --disable-libpng
    else
        build_meson_library pixman "$pixman_source" openmp=disabled gtk=disabled \
            libpng=disabled tests=disabled demos=disabled
    fi
fi
if $test; then
    [[ -f "$deps/googletest.done" ]] || build_library googletest /usr/src/googletest \
        -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=ON
fi


# --- wine: runs the build's icon tool and the tests ----------------------------
# A 64-bit prefix of its own in the build folder. Its server is started first and
# kept running, and one program run through it, so that wine's background services
# are up before anything waits on a wine program's output (otherwise they hold the
# output pipes of the first program open, and the build or ctest waits with them).
export WINEPREFIX="$build/wine" WINEARCH=win64 WINEDEBUG=-all
# No .NET or HTML engine: the game needs neither, and wine would offer to fetch them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The SDL2 DLLs, for the programs run from the build tree.
export WINEPATH="Z:${prefix//\//\\}\\bin"
step "starting wine"
mkdir -p "$WINEPREFIX"
# A server of this prefix's left from an earlier run would refuse a second.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit >/dev/null 2>&1

# --- the game ------------------------------------------------------------------
step "building the game for Windows"
game="$build/game"
cmake -S "$root" -B "$game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKRYNDAL_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release -DKRYNDAL_BENCHMARKS=OFF \
    -DKRYNDAL_TESTS="$($test && echo ON || echo OFF)"
cmake --build "$game" -j "$jobs"

step "packing the zip and the installer"
(cd "$game" && cpack -G "ZIP;NSIS")
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game/CMakeCache.txt")"
zip="$build/kryndal-$version-win64.zip"
installer="$build/kryndal-$version-win64.exe"
cp "$game/kryndal-$version-win64.zip" "$zip"
cp "$game/kryndal-$version-win64.exe" "$installer"

if $test; then
    step "tests under wine"
    KRYNDAL_JOBS="$jobs" bash "$root/tests/windows/run.sh" "$game" "$zip" "$installer"
fi

step "done"
echo "windows: $zip"
echo "windows: $installer"
