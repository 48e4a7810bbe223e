#!/usr/bin/env bash
# Installs what the game and its tests need, then proves it six ways:
#   1. a Release build and the whole suite with ctest, the million-frame soak included;
#   2. a gcc build with AddressSanitizer and UndefinedBehaviorSanitizer (leak checks
#      on), running the unit tests, the replays, the corpus and a shorter soak;
#   3. a clang build of the libFuzzer target, fuzzed for a minute from fuzz/corpus;
#   4. the browser build (scripts/web.sh): its replays and scaler tests under node,
#      and the page played in headless Chromium;
#   5. the Windows build (scripts/windows.sh --test): its unit and replay tests under
#      wine, a real window under wine, Xvfb and openbox, the zip and the installer;
#   6. a fresh Debian 13 root (tests/system/newcomer.sh): the play command and the
#      quick tier, as a newcomer on today's Debian runs them;
#   7. the portable tarball (scripts/portable.sh, built in a Debian 11 root) played
#      in a fresh Debian 13 root without SDL (tests/portable/run.sh).
# Any failure, skipped test, sanitizer report or fuzzer finding fails the script.
# The first three trees are CMakePresets.json's test, asan and fuzz presets; their tests are
# chosen by label (unit, replay, e2e, packaging, soak, figures).
# KRYNDAL_BUILD_ROOT moves the build trees (default: build/, where the presets put
# them); KRYNDAL_JOBS caps the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
builds="${KRYNDAL_BUILD_ROOT:-build}"
jobs="${KRYNDAL_JOBS:-$(nproc)}"
fuzz_seconds="${KRYNDAL_FUZZ_SECONDS:-60}"

started=$SECONDS
stage() { printf '\n=== %s (%ds in)\n' "$1" $((SECONDS - started)); }

stage "dependencies"
scripts/install-deps.sh --tests

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

stage "release build and suite"
# The test preset is strict: a missing test tool stops the configure, naming it, and
# a test that skips itself fails.
cmake --preset test -B "$builds/test"
cmake --build "$builds/test" -j "$jobs"
# The benchmark and CPU figures are the point of their tests' output, so those run
# verbosely, and on their own so that nothing else loads the CPU they measure. The
# soak runs last: it keeps a core busy for a minute.
ctest --test-dir "$builds/test" --output-on-failure -j "$jobs" -LE 'soak|figures'
ctest --test-dir "$builds/test" --output-on-failure -L figures --verbose
ctest --test-dir "$builds/test" --output-on-failure -L soak --verbose

# Leak checking stays on; the suppressions cover fontconfig's own configuration and
# libdbus's search for a session bus (see cmake/lsan.supp). With
# -fno-sanitize-recover=all any other report aborts the test that caused it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp:print_suppressions=0"

stage "sanitizer build and suite"
cmake --preset asan -B "$builds/asan"
cmake --build "$builds/asan" -j "$jobs"
# The asan test preset: the packaging tests drive dpkg and cmake, not this build; the
# unit, replay and end-to-end tiers run here, the sanitized game in a real X11 window
# and through the fault table too. Not on Wayland: libdecor, libwayland-client and
# Mesa leave blocks behind at exit that only broad suppressions of three libraries
# would hide.
ctest --preset asan --test-dir "$builds/asan" -j "$jobs"
ctest --test-dir "$builds/asan" --output-on-failure -L soak --verbose

stage "fuzz build and a ${fuzz_seconds}s fuzzing run"
cmake --preset fuzz -B "$builds/fuzz"
cmake --build "$builds/fuzz" -j "$jobs" --target kryndal_fuzz
# New inputs go to a scratch corpus; the committed one is only read.
rm -rf "$builds/fuzz/corpus" "$builds/fuzz/findings"
mkdir -p "$builds/fuzz/corpus" "$builds/fuzz/findings"
if ! "$builds/fuzz/tests/kryndal_fuzz" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        -artifact_prefix="$builds/fuzz/findings/" "$builds/fuzz/corpus" fuzz/corpus \
        >"$builds/fuzz/fuzz.log" 2>&1; then
    tail -n 80 "$builds/fuzz/fuzz.log"
    echo "fuzzing found a fault; the input is in $builds/fuzz/findings/"
    exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' \
    "$builds/fuzz/fuzz.log"

stage "browser build and its tests"
# The page built with emscripten (SDL2, freetype, SDL2_ttf, SDL2_mixer and pixman
# from Debian's sources, built once and kept in the tree), the replays, the golden
# replays and the window scaler's tests built for node, and the page played in
# headless Chromium.
KRYNDAL_WEB_BUILD="$builds/web" scripts/web.sh --tests
ctest --test-dir "$builds/web/game" --output-on-failure -j "$jobs" -L web --verbose

stage "windows build and its tests under wine"
# Its own tree, its libraries built once from Debian's sources and kept there. The
# window run needs the real drivers, not the headless ones set above.
env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u ASAN_OPTIONS -u UBSAN_OPTIONS -u LSAN_OPTIONS \
    KRYNDAL_WINDOWS_BUILD="$builds/windows" KRYNDAL_JOBS="$jobs" scripts/windows.sh --test

stage "a fresh Debian 13 root: the play command and the quick tier"
# A new minimal root each run, unpacked from a pristine one kept in $builds/roots
# (made once with debootstrap), with the checkout's files copied in.
KRYNDAL_BUILD_ROOT="$builds" KRYNDAL_JOBS="$jobs" tests/system/newcomer.sh trixie

stage "the portable tarball in a fresh Debian 13 root"
# Its Debian 11 build root and the pristine Debian 13 root kept in $builds/portable.
KRYNDAL_PORTABLE_BUILD="$builds/portable" KRYNDAL_JOBS="$jobs" tests/portable/run.sh trixie

stage "all passed"
