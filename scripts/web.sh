#!/usr/bin/env bash
# Builds the game for the browser on Debian 13 or 12: installs Debian's emscripten,
# node, npm, chromium, fonts-liberation and meson (through sudo when not root), builds
# SDL2, freetype, SDL2_ttf, SDL2_mixer and pixman from Debian's own source packages
# with emscripten (once; they are kept in the build folder; deb-src entries for the
# machine's own mirrors are added when apt knows no sources), then builds the game
# into build/web/site: the page, its .js, its .wasm and the packed fonts, its icons,
# manifest and service worker, ready for any static web host.
#
#   bash scripts/web.sh            build the page
#   bash scripts/web.sh --tests    also the browser tests' npm packages and the
#                                  replay tests built for node
#
# Nothing is downloaded but Debian's packages and, with --tests, the npm packages
# pinned in tests/web/package-lock.json: emscripten's own "ports" are never used.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/as-root.sh"
source "$root/scripts/lib/web-env.sh"
source "$root/scripts/lib/deb-src.sh"

usage() {
    echo "usage: $0 [--tests]" >&2
    exit 2
}
with_tests=0
case "${1:-}" in
    "") ;;
    --tests) with_tests=1 ;;
    *) usage ;;
esac

build="$(realpath -m "${KRYNDAL_WEB_BUILD:-$root/build/web}")"
deps="$build/deps"
jobs="${KRYNDAL_JOBS:-$(nproc)}"

# dpkg-dev unpacks the source packages (dpkg-source) and xz-utils their tarballs;
# python3 runs emcc and serves nothing; meson and ninja build pixman where its source
# has no configure script; pkg-config finds the prefix's pixman for the
# game's build. npm comes separately (see below).
packages=(emscripten nodejs chromium fonts-liberation cmake make meson ninja-build pkg-config
          dpkg-dev xz-utils ca-certificates python3)
# The replay tests built for node compile GoogleTest from Debian's copy of its sources.
if ((with_tests)); then
    packages+=(libgtest-dev)
fi

missing=()
for name in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$name")
    fi
done
# Debian's npm, unless the node that is installed carries its own (a node from
# another archive conflicts with Debian's npm package).
if ! web_npm_found; then
    missing+=(npm)
fi

# The library sources come from deb-src lines for the mirror the machine already
# uses; they are added only when apt knows no source for SDL2 yet.
need_sources=0
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
    need_sources=1
fi

if (( ${#missing[@]} > 0 || need_sources )); then
    if [[ "$(id -u)" != 0 ]] && ! command -v sudo > /dev/null; then
        echo "web: installing ${missing[*]} and adding source lines needs root or sudo" >&2
        exit 1
    fi
    if (( need_sources )); then
        deb_src_add
    fi
    as_root apt-get update
    if (( ${#missing[@]} > 0 )); then
        echo "web: installing ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
fi

web_env
mkdir -p "$deps/src" "$deps/build"
prefix="$deps/prefix"

# fetch_source PACKAGE: unpacks Debian's source of PACKAGE (its patches applied)
# under deps/src once, and prints the folder.
fetch_source() {
    local package="$1"
    local dir
    dir="$(find "$deps/src/$package" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)"
    if [[ -z "$dir" ]]; then
        rm -rf "$deps/src/$package"
        mkdir -p "$deps/src/$package"
        (cd "$deps/src/$package" && apt-get source "$package" > apt-source.log 2>&1) || {
            echo "web: apt-get source $package failed; see $deps/src/$package/apt-source.log" >&2
            exit 1
        }
        dir="$(find "$deps/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
    fi
    echo "$dir"
}

# fetch_upstream_source PACKAGE: as fetch_source, but when the mirror has the
# upstream tarball and not the Debian part (this machine's lacks pixman's .diff.gz),
# the tarball alone, which apt has checked against the package's .dsc.
fetch_upstream_source() {
    local package="$1"
    local dir tarball
    dir="$(find "$deps/src/$package" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)"
    if [[ -z "$dir" ]]; then
        rm -rf "$deps/src/$package"
        mkdir -p "$deps/src/$package"
        if ! (cd "$deps/src/$package" && apt-get source "$package" > apt-source.log 2>&1); then
            tarball="$(find "$deps/src/$package" -maxdepth 1 -name "${package}_*.orig.tar.*" | head -n 1)"
            if [[ -z "$tarball" ]]; then
                echo "web: apt-get source $package failed; see $deps/src/$package/apt-source.log" >&2
                exit 1
            fi
            echo "web: Debian's $package diff is not on the mirror; building its upstream tarball alone" >&2
            rm -rf "$deps/src/$package"/*/
            tar -xf "$tarball" -C "$deps/src/$package"
        fi
    fi
    fetch_source "$package"
}

# build_library NAME PACKAGE CMAKE-OPTIONS...: configures, builds and installs one
# library into deps/prefix with emcmake, once (a stamp file marks it done).
build_library() {
    local name="$1" package="$2"
    shift 2
    if [[ -f "$deps/$name.done" ]]; then
        return
    fi
    local source
    source="$(fetch_source "$package")"
    local started=$SECONDS
    echo "web: building $name from Debian's $package source"
    rm -rf "$deps/build/$name"
    emcmake cmake -S "$source" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
        > "$deps/build/$name.log" 2>&1 &&
        cmake --build "$deps/build/$name" -j "$jobs" >> "$deps/build/$name.log" 2>&1 &&
        cmake --install "$deps/build/$name" >> "$deps/build/$name.log" 2>&1 || {
        echo "web: building $name failed; see $deps/build/$name.log" >&2
        exit 1
    }
    touch "$deps/$name.done"
    echo "web: $name built in $((SECONDS - started)) s"
}

# build_autotools_library NAME SOURCE-DIR SUBDIRS CONFIGURE-OPTIONS...: the same for a
# library built with its configure script, through emconfigure and emmake; only the
# folders in SUBDIRS are built and installed (the library's, not its demos and
# tests), with the top folder's pkg-config file.
build_autotools_library() {
    local name="$1" source="$2" subdirs="$3"
    shift 3
    if [[ -f "$deps/$name.done" ]]; then
        return
    fi
    local started=$SECONDS
    echo "web: building $name from Debian's source with its configure script"
    rm -rf "$deps/build/$name"
    mkdir -p "$deps/build/$name"
    (cd "$deps/build/$name" &&
        emconfigure "$source/configure" --host=wasm32-unknown-emscripten --prefix="$prefix" \
            --disable-shared --enable-static "$@" &&
        emmake make -j "$jobs" SUBDIRS="$subdirs" &&
        emmake make SUBDIRS="$subdirs" install) > "$deps/build/$name.log" 2>&1 || {
        echo "web: building $name failed; see $deps/build/$name.log" >&2
        exit 1
    }
    touch "$deps/$name.done"
    echo "web: $name built in $((SECONDS - started)) s"
}

# build_meson_library NAME SOURCE-DIR OPTION...: the same for a library built with
# meson, through a cross file for emscripten. Each OPTION is NAME=VALUE and is
# passed only when the source's meson_options.txt has it (releases differ in which
# processors' fast paths they offer). The page has one thread, but meson gives every
# user of its threads dependency -pthread under emscripten (compiled in, the objects
# would need shared memory; in the .pc file, with a pool of threads, the game would
# link as threaded): the compiler meson is given is emcc without the thread flags,
# and the installed .pc files lose them too; both are checked.
build_meson_library() {
    local name="$1" source="$2"
    shift 2
    if [[ -f "$deps/$name.done" ]]; then
        return
    fi
    local started=$SECONDS cross="$deps/build/emscripten.cross" options=() skipped=() option
    echo "web: building $name from Debian's source with meson"
    mkdir -p "$deps/build"
    printf '%s\n' '#!/bin/sh' '# emcc without the thread flags of meson'"'"'s threads dependency.' \
        'for argument do' '    shift' '    case "$argument" in' \
        '        -pthread | -sUSE_PTHREADS* | -sPTHREAD_POOL_SIZE*) ;;' \
        '        *) set -- "$@" "$argument" ;;' '    esac' 'done' \
        "exec '$(command -v emcc)' \"\$@\"" > "$deps/build/emcc-one-thread"
    chmod +x "$deps/build/emcc-one-thread"
    cat > "$cross" <<CROSS
[binaries]
c = '$deps/build/emcc-one-thread'
ar = 'emar'
ranlib = 'emranlib'
pkg-config = 'pkg-config'

[properties]
pkg_config_libdir = '$prefix/lib/pkgconfig'

[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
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
        meson install -C "$deps/build/$name") > "$deps/build/$name.log" 2>&1 || {
        echo "web: building $name failed; see $deps/build/$name.log" >&2
        exit 1
    }
    local pc
    for pc in "$deps/build/$name"/meson-private/*.pc; do
        pc="$prefix/lib/pkgconfig/${pc##*/}"
        sed -i -e 's/[[:space:]]*-pthread\b//g' -e 's/[[:space:]]*-sPTHREAD_POOL_SIZE=[0-9]*//g' \
            -e 's/[[:space:]]*-sUSE_PTHREADS\(=[0-9]*\)\?//g' "$pc"
        if grep -i -q pthread "$pc"; then
            echo "web: $pc still asks for threads: $(grep -i pthread "$pc")" >&2
            exit 1
        fi
    done
    # An object compiled with threads carries the atomics feature.
    local library
    for library in "$prefix"/lib/lib"$name"*.a; do
        if grep -a -q atomics "$library"; then
            echo "web: $library was compiled for threads (its objects use atomics)" >&2
            exit 1
        fi
    done
    touch "$deps/$name.done"
    echo "web: $name built in $((SECONDS - started)) s"
}

# SDL2 as one static library with no threads (the page has one thread); its
# Emscripten back end reads the keyboard, the Gamepad API and WebAudio.
build_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
# freetype with nothing optional: the packed fonts are plain TrueType files.
build_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# SDL2_ttf on that freetype, without harfbuzz and without its vendored copies.
build_library sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON
# SDL2_mixer plays the game's synthesised sounds, which are WAV data: every
# decoder for a file format is left out.
build_library sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
# pixman scales the picture into the page's canvas: plain C, every processor's fast
# paths left out (WebAssembly has none of them), nothing optional (no OpenMP, GTK or
# libpng, no tests or demos), built as Debian builds it: with its configure script
# where the source has one (Debian 12's 0.42), with meson where it has only meson
# (Debian 13's). Its per-thread fast-path cache is a plain __thread variable, which
# on a page without threads is an ordinary static.
if [[ ! -f "$deps/pixman.done" ]]; then
    pixman_source="$(fetch_upstream_source pixman)"
    if [[ -x "$pixman_source/configure" ]]; then
        build_autotools_library pixman "$pixman_source" pixman --disable-openmp \
            --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx \
            --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt \
            --disable-mips-dspr2 --disable-gtk --disable-libpng
    else
        build_meson_library pixman "$pixman_source" loongson-mmi=disabled mmx=disabled \
            sse2=disabled ssse3=disabled vmx=disabled arm-simd=disabled neon=disabled \
            a64-neon=disabled iwmmxt=disabled iwmmxt2=disabled mips-dspr2=disabled \
            rvv=disabled openmp=disabled gtk=disabled libpng=disabled tests=disabled \
            demos=disabled
    fi
    # Whichever built it, no processor's fast path may have been chosen (WebAssembly
    # runs none of them, and a release may name an option differently): its
    # configuration header (config.h from configure, pixman/pixman-config.h from
    # meson) says.
    pixman_config="$(find "$deps/build/pixman" -maxdepth 2 \( -name config.h -o -name pixman-config.h \) | head -n 1)"
    if [[ -z "$pixman_config" ]] || grep -E '^#define USE_(X86_MMX|SSE2|SSSE3|VMX|ARM_SIMD|ARM_NEON|ARM_A64_NEON|ARM_IWMMXT2?|MIPS_DSPR2|LOONGSON_MMI|RVV)[[:space:]]+1' \
        "$pixman_config" >&2; then
        rm -f "$deps/pixman.done"
        echo "web: pixman's build chose a processor's fast path (above) or left no configuration header in $deps/build/pixman" >&2
        exit 1
    fi
fi

echo "web: building the game"
site="$build/site"
# ctest runs the test programs built for node with the node on the path.
emcmake cmake -S "$root" -B "$build/game" -DCMAKE_BUILD_TYPE=Release -DKRYNDAL_SYSTEM=web \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DKRYNDAL_WEB_SITE="$site" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -DKRYNDAL_TESTS="$( ((with_tests)) && echo ON || echo OFF)" \
    -DKRYNDAL_BENCHMARKS=OFF > "$build/game.log" 2>&1 || {
    echo "web: configuring the game failed; see $build/game.log" >&2
    exit 1
}
cmake --build "$build/game" -j "$jobs" >> "$build/game.log" 2>&1 || {
    echo "web: building the game failed; see $build/game.log" >&2
    exit 1
}

echo "web: the page is in $site (index.html, kryndal.js, kryndal.wasm, kryndal.data, the icons,"
echo "     the manifest, the service worker and their .gz), zipped in $build/game/kryndal-web.zip"

if ((with_tests)); then
    echo "web: installing the browser tests' npm packages"
    (cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 web_npm ci --no-audit --no-fund > "$build/npm.log" 2>&1) || {
        echo "web: npm ci failed; see $build/npm.log" >&2
        exit 1
    }
fi
