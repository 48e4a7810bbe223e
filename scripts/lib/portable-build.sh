#!/usr/bin/env bash
# Run by scripts/portable.sh inside its Debian 11 root, with the project's tree
# read-only at /src: builds the libraries the portable tarball carries from Debian 12's
# source packages into /opt/kryndal (each once; a later run reuses them), then the
# game against them, and packs /work/kryndal-VERSION-linux-x86_64.tar.gz.
set -euo pipefail
version=$1
jobs=${JOBS:-4}
prefix=/opt/kryndal
name=kryndal-$version-linux-x86_64
mkdir -p /work/sources /work/stamps
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# Built without the pieces nothing in the game uses; sources from the bookworm deb-src.
cmake_lib() {  # cmake_lib SOURCE_DIR CMAKE_OPTION...
    local dir=$1
    shift
    cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$prefix \
        -DCMAKE_PREFIX_PATH=$prefix -DCMAKE_INSTALL_LIBDIR=lib "$@"
    cmake --build "$dir/build" -j "$jobs"
    cmake --install "$dir/build"
}

cd /work/sources
for package in freetype pixman libsdl2 libsdl2-ttf libsdl2-mixer; do
    if ! ls -d "$package"-[0-9]*/ >/dev/null 2>&1; then
        apt-get source -q "$package/bookworm"
    fi
done
src() { ls -d /work/sources/"$1"-[0-9]*/ | head -n 1; }

if [[ ! -e /work/stamps/freetype ]]; then
    # Static and folded into SDL2_ttf with its symbols hidden: the system's fontconfig
    # brings the system's libfreetype, and each keeps its own.
    (cd "$(src freetype)" && ./configure --prefix=$prefix --disable-shared --enable-static \
        --with-pic --with-zlib=no --with-bzip2=no --with-png=no --with-harfbuzz=no \
        --with-brotli=no && make -j "$jobs" && make install)
    touch /work/stamps/freetype
fi
if [[ ! -e /work/stamps/pixman ]]; then
    # Static, into the game.
    (cd "$(src pixman)" && ./configure --prefix=$prefix --disable-shared --enable-static \
        --with-pic --disable-gtk --disable-libpng --disable-openmp && make -j "$jobs" &&
        make install)
    touch /work/stamps/pixman
fi
if [[ ! -e /work/stamps/sdl2 ]]; then
    # SDL's defaults: X11, Wayland, ALSA, PulseAudio, PipeWire, D-Bus and udev are
    # opened while it runs, so none of them is needed to start.
    cmake_lib "$(src libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_RPATH=OFF \
        -DSDL_X11_SHARED=ON -DSDL_WAYLAND_SHARED=ON -DSDL_ALSA_SHARED=ON \
        -DSDL_PULSEAUDIO_SHARED=ON -DSDL_PIPEWIRE_SHARED=ON -DSDL_LIBDECOR=OFF -DSDL_JACK=OFF \
        -DSDL_SNDIO=OFF -DSDL_NAS=OFF -DSDL_ESD=OFF -DSDL_ARTS=OFF -DSDL_KMSDRM=OFF
    touch /work/stamps/sdl2
fi
if [[ ! -e /work/stamps/sdl2_ttf ]]; then
    # Its install step copies its .pc file with CMake 3.21's file(COPY_FILE);
    # bullseye's CMake copies it the older way.
    sed -i -e 's/file(COPY_FILE /configure_file(/' -e 's/ ONLY_IF_DIFFERENT)/ COPYONLY)/' \
        "$(src libsdl2-ttf)/CMakeLists.txt"
    cmake_lib "$(src libsdl2-ttf)" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--exclude-libs,ALL
    touch /work/stamps/sdl2_ttf
fi
if [[ ! -e /work/stamps/sdl2_mixer ]]; then
    # The game's sounds are WAV only.
    cmake_lib "$(src libsdl2-mixer)" -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_WAVE=ON
    touch /work/stamps/sdl2_mixer
fi

# The game, without presets (bullseye's CMake 3.18 reads none of version 6).
rm -rf /work/game
cmake -S /src -B /work/game -DCMAKE_BUILD_TYPE=Release -DKRYNDAL_TESTS=OFF \
    -DKRYNDAL_BENCHMARKS=OFF -DCMAKE_PREFIX_PATH=$prefix \
    "-DCMAKE_EXE_LINKER_FLAGS=-static-libstdc++ -static-libgcc"
cmake --build /work/game -j "$jobs" --target kryndal kryndal_icons

# The tarball: the launcher at the top, the binary and its libraries below it, each
# finding the others through its own folder.
stage=/work/stage/$name
rm -rf /work/stage
mkdir -p "$stage/bin" "$stage/lib" "$stage/share/applications" "$stage/share/licenses"
cp /work/game/kryndal "$stage/bin/"
strip "$stage/bin/kryndal"
for lib in libSDL2-2.0.so.0 libSDL2_ttf-2.0.so.0 libSDL2_mixer-2.0.so.0; do
    cp -L "$prefix/lib/$lib" "$stage/lib/"
    strip --strip-unneeded "$stage/lib/$lib"
    patchelf --set-rpath '$ORIGIN' "$stage/lib/$lib"
done
patchelf --set-rpath '$ORIGIN/../lib' "$stage/bin/kryndal"

# What the files need of the system: no C++ runtime, and nothing beyond these.
allowed='^(libc|libm|libdl|libpthread|librt|ld-linux-x86-64|libfontconfig|libSDL2[a-z_]*-2\.0)\.so'
for file in "$stage/bin/kryndal" "$stage"/lib/*; do
    for needed in $(objdump -p "$file" | awk '$1 == "NEEDED" {print $2}'); do
        if [[ ! $needed =~ $allowed ]]; then
            echo "portable: $file needs $needed, which the tarball does not carry" >&2
            exit 1
        fi
    done
done
# The newest glibc symbol version anything asks for is the floor.
floor=$(objdump -T "$stage/bin/kryndal" "$stage"/lib/* | grep -o 'GLIBC_[0-9.]*' |
    sed 's/GLIBC_//' | sort -u -V | tail -n 1)
if objdump -T "$stage/bin/kryndal" | grep -q 'GLIBCXX\|CXXABI'; then
    echo "portable: the game still asks for the system's libstdc++" >&2
    exit 1
fi

sed -e "s/@FLOOR@/$floor/g" /src/packaging/portable/kryndal.sh >"$stage/kryndal"
chmod 755 "$stage/kryndal"
sed -e "s/@FLOOR@/$floor/g" -e "s/@VERSION@/$version/g" /src/packaging/portable/README.txt \
    >"$stage/README.txt"
cp /src/packaging/io.github.kryndal.Kryndal.desktop "$stage/share/applications/"
cp -r /work/game/icons "$stage/share/icons" 2>/dev/null || true
cp /src/packaging/portable/install-desktop-entry.sh "$stage/"
cp /src/LICENSE "$stage/share/licenses/kryndal.txt"
cp /src/packaging/copyright "$stage/share/licenses/kryndal-copyright.txt"
lic() { cp "$(src "$1")/$2" "$stage/share/licenses/$3"; }
lic libsdl2 LICENSE.txt SDL2.txt
lic libsdl2-ttf LICENSE.txt SDL2_ttf.txt
lic libsdl2-mixer LICENSE.txt SDL2_mixer.txt
lic freetype docs/FTL.TXT FreeType.txt
lic pixman COPYING pixman.txt
for package in libsdl2 libsdl2-ttf libsdl2-mixer freetype pixman; do
    lic "$package" debian/copyright "$package-debian-copyright.txt"
done

# Owned by nobody in particular, and the same bytes for the same files.
cd /work/stage
tar --owner=0 --group=0 --numeric-owner --sort=name --mtime='2024-01-01 00:00Z' \
    -czf "/work/$name.tar.gz" "$name"
echo "glibc floor: $floor"
du -sk "$stage" "/work/$name.tar.gz"
