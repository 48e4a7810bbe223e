#!/usr/bin/env bash
# The configure's own promises. A plain configure on a machine without the test
# libraries builds the game alone and says so in one line; asking for them there
# stops the configure, naming what is missing. Without the programs the end-to-end
# and packaging tests drive, the tests are configured all the same and the configure
# says in one line which will skip; the strict mode stops instead, and with every
# program there it leaves no test able to skip. Absent libraries are played by
# CMake's switch that makes a package's lookup fail, absent programs by a PATH
# without them.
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
configure() {  # configure NAME ARGUMENT...: a fresh tree in $work/NAME, log in $work/NAME.log
    local name=$1
    shift
    cmake -S "$source_dir" -B "$work/$name" "$@" > "$work/$name.log" 2>&1
}

if configure plain "${without[@]}"; then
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
    if configure "$option" "${without[@]}" "-D$option=ON"; then
        fail "$option=ON without its libraries configured anyway"
    else
        grep -q "$option=ON but .* cannot be built: missing" "$work/$option.log" ||
            { cat "$work/$option.log"; fail "$option=ON failed without naming what is missing"; }
    fi
done

# A PATH like this one, but without Xvfb and lintian: a folder of links to the rest.
bare_path=$work/path
mkdir -p "$bare_path"
IFS=: read -r -a path_dirs <<< "$PATH"
for dir in "${path_dirs[@]}"; do
    for program in "$dir"/*; do
        name=${program##*/}
        if [[ -x "$program" && ! -d "$program" && ! -e "$bare_path/$name" &&
              "$name" != Xvfb && "$name" != lintian ]]; then
            ln -s "$program" "$bare_path/$name"
        fi
    done
done

if PATH=$bare_path configure no-tools -DKRYNDAL_TESTS=ON -DKRYNDAL_BENCHMARKS=OFF; then
    lines=$(grep -c 'tests that need .* will skip themselves' "$work/no-tools.log")
    [[ "$lines" == 1 ]] || fail "expected one line naming the tests that will skip, found $lines"
    # Others may be missing on this machine too; these two are missing everywhere here.
    for named in 'Xvfb (xvfb)' 'lintian (lintian)'; do
        grep 'will skip themselves' "$work/no-tools.log" | grep -qF "$named" ||
            fail "the line does not name $named"
    done
    grep -q 'kryndal_tests' "$work/no-tools/Makefile" ||
        fail "without the programs the unit tests are not built"
    grep -q 'add_test(\[=\[e2e\.window\]=\]' "$work/no-tools/tests/CTestTestfile.cmake" ||
        fail "without the programs the end-to-end tests are not configured"
else
    cat "$work/no-tools.log"
    fail "a configure with the tests but without Xvfb and lintian failed"
fi

if PATH=$bare_path configure strict-no-tools -DKRYNDAL_TESTS=ON -DKRYNDAL_BENCHMARKS=OFF \
        -DKRYNDAL_TESTS_STRICT=ON; then
    fail "KRYNDAL_TESTS_STRICT=ON without Xvfb and lintian configured anyway"
else
    # CMake wraps an error's lines; read them as one.
    error=$(tr -s ' \n' ' ' < "$work/strict-no-tools.log" |
        grep -o 'KRYNDAL_TESTS_STRICT=ON but the tests cannot all run: missing [^.]*\.')
    for named in 'Xvfb (xvfb)' 'lintian (lintian)'; do
        grep -qF "$named" <<< "$error" ||
            { cat "$work/strict-no-tools.log"; fail "the strict configure failed without naming $named"; }
    done
fi

# With every program here (the test command's machine) a strict tree has no test that
# may skip, and a tree that is not strict lets the end-to-end tests skip.
skip_codes() {  # skip_codes TREE: how many tests of tests/ may skip
    grep -c 'SKIP_RETURN_CODE' "$1/tests/CTestTestfile.cmake"
}
if configure strict -DKRYNDAL_TESTS=ON -DKRYNDAL_BENCHMARKS=OFF -DKRYNDAL_TESTS_STRICT=ON; then
    [[ "$(skip_codes "$work/strict")" == 0 ]] || fail "a strict tree still has tests that may skip"
    [[ "$(skip_codes "$work/no-tools")" -gt 0 ]] || fail "a tree that is not strict has no test that may skip"
else
    grep -q 'KRYNDAL_TESTS_STRICT=ON but the tests cannot all run' "$work/strict.log" &&
        echo "   (this machine lacks test programs; the strict tree is not checked)" ||
        { cat "$work/strict.log"; fail "a strict configure failed"; }
fi

(( failures == 0 )) || exit 1
rm -rf "$work"
echo "optional parts: left out in one line, or required when asked for; tests skip or fail as asked"
