#!/usr/bin/env bash
# Builds the Debian package twice from the same sources, copied into two different
# folders at two different times, and checks that the two packages are the same
# bytes. The sources are the working tree as it stands; the package is dated by
# the commit, as any Debian build does through SOURCE_DATE_EPOCH.
#
# usage: check-reproducible.sh SOURCE_DIR WORK_DIR
set -euo pipefail

source_dir=$(realpath "$1")
work=$(realpath -m "$2")
for tool in cmake cpack git tar cmp; do
    command -v "$tool" > /dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

if commit_time=$(git -C "$source_dir" log -1 --format=%ct 2> /dev/null); then
    export SOURCE_DATE_EPOCH=$commit_time
fi
echo "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-unset}"

rm -rf "$work"
mkdir -p "$work"
build() {
    local tree=$work/$1
    mkdir -p "$tree/src"
    # Tracked and new files, without anything git ignores (build trees).
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 tar -c --no-recursion -f - 2> /dev/null) | tar -x -C "$tree/src"
    cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DKRYNDAL_TESTS=OFF \
        -DKRYNDAL_BENCHMARKS=OFF > "$tree/configure.log" 2>&1 ||
        { cat "$tree/configure.log" >&2; echo "FAIL: configure in $tree" >&2; exit 1; }
    cmake --build "$tree/build" -j "$(nproc)" > "$tree/build.log" 2>&1 ||
        { cat "$tree/build.log" >&2; echo "FAIL: build in $tree" >&2; exit 1; }
    (cd "$tree/build" && cpack -G DEB) > "$tree/cpack.log" 2>&1 ||
        { cat "$tree/cpack.log" >&2; echo "FAIL: cpack in $tree" >&2; exit 1; }
}

build first
# Two seconds apart at least, so any clock reading that leaks in shows.
sleep 2
build second-folder

first=$(ls "$work"/first/build/kryndal_*.deb)
second=$(ls "$work"/second-folder/build/kryndal_*.deb)
sha256sum "$first" "$second"
if ! cmp "$first" "$second"; then
    echo "FAIL: the two packages differ; contents:" >&2
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
    exit 1
fi
rm -rf "$work"
echo "the two packages are identical"
