#!/usr/bin/env bash
# A plain configure on a machine without the test libraries builds the game alone
# and says so in one line; asking for the tests there stops the configure, naming
# what is missing. Absent libraries are played by CMake's switch that makes a
# package's lookup fail.
#
# usage: check-optional.sh SOURCE_DIR WORK_DIR
set -uo pipefail
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
without=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

if cmake -S "$source_dir" -B "$work/plain" "${without[@]}" > "$work/plain.log" 2>&1; then
    lines=$(grep -c 'kryndal: building the game without' "$work/plain.log")
    [[ "$lines" == 1 ]] || fail "expected one line naming what is left out, found $lines"
    grep -q 'the tests (missing GoogleTest (libgtest-dev)' "$work/plain.log" ||
        fail "the line does not name GoogleTest"
    grep -q 'the benchmarks (missing Google Benchmark (libbenchmark-dev))' "$work/plain.log" ||
        fail "the line does not name Google Benchmark"
    grep -q 'kryndal_tests' "$work/plain/Makefile" && fail "the tests are built all the same"
    grep -q 'kryndal_render_icon' "$work/plain/Makefile" || fail "the game's own build is not all there"
else
    cat "$work/plain.log"
    fail "a configure without the test libraries failed"
fi

for option in KRYNDAL_TESTS KRYNDAL_BENCHMARKS; do
    if cmake -S "$source_dir" -B "$work/$option" "${without[@]}" "-D$option=ON" \
            > "$work/$option.log" 2>&1; then
        fail "$option=ON without its libraries configured anyway"
    else
        grep -q "$option=ON but .* cannot be built: missing" "$work/$option.log" ||
            { cat "$work/$option.log"; fail "$option=ON failed without naming what is missing"; }
    fi
done

(( failures == 0 )) || exit 1
rm -rf "$work"
echo "optional parts: left out in one line, or required when asked for"
