#!/usr/bin/env bash
# Builds the Debian package twice from the same sources and checks that the two
# packages are the same bytes: once in a git checkout of them (a commit of its own,
# made now) with git on the PATH, and once, at least two seconds later and in a
# folder of another name, from a plain copy with git hidden from the PATH, as on a
# machine set up for packaging only. Neither build is given SOURCE_DATE_EPOCH: the
# package must date itself by the changelog, whatever git says or whether it is
# there. The sources are the working tree as it stands.
#
# usage: check-reproducible.sh SOURCE_DIR WORK_DIR   (exits 77 when a tool is missing)
set -euo pipefail

source_dir=$(realpath "$1")
work=$(realpath -m "$2")
for tool in cmake cpack git tar cmp dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" > /dev/null ||
        { echo "SKIP: $tool is not installed (scripts/install-deps.sh --tests)"; exit 77; }
done
unset SOURCE_DATE_EPOCH

rm -rf "$work"
mkdir -p "$work"
copy_sources() {  # copy_sources TREE: tracked and new files, not what git ignores
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --git-dir > /dev/null 2>&1; then
        (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
            xargs -0 tar -c --no-recursion -f - 2> /dev/null) | tar -x -C "$1"
    else
        # An unpacked source archive: everything but the build trees.
        tar -c -f - -C "$source_dir" --exclude='./build*' --exclude=./out . | tar -x -C "$1"
    fi
}
build() {  # build TREE [PATH]
    local tree=$1 path=${2:-$PATH}
    PATH=$path cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release \
        -DKRYNDAL_TESTS=OFF -DKRYNDAL_BENCHMARKS=OFF > "$tree/configure.log" 2>&1 ||
        { cat "$tree/configure.log" >&2; echo "FAIL: configure in $tree" >&2; exit 1; }
    PATH=$path cmake --build "$tree/build" -j "$(nproc)" > "$tree/build.log" 2>&1 ||
        { cat "$tree/build.log" >&2; echo "FAIL: build in $tree" >&2; exit 1; }
    (cd "$tree/build" && PATH=$path cpack -G DEB) > "$tree/cpack.log" 2>&1 ||
        { cat "$tree/cpack.log" >&2; echo "FAIL: cpack in $tree" >&2; exit 1; }
}

# A checkout: the sources committed now, so the commit's time is not the changelog's.
copy_sources "$work/with-git/src"
git -C "$work/with-git/src" init -q
git -C "$work/with-git/src" add -A
git -C "$work/with-git/src" -c user.name=kryndal -c user.email=kryndal@example.org \
    commit -q -m "sources under test"
build "$work/with-git"

# The same PATH with every git program left out: one folder of links to the rest.
hidden=$work/path-without-git
mkdir -p "$hidden"
IFS=: read -r -a path_dirs <<< "$PATH"
for dir in "${path_dirs[@]}"; do
    for program in "$dir"/*; do
        name=${program##*/}
        if [[ -x "$program" && ! -d "$program" && "$name" != git* && ! -e "$hidden/$name" ]]; then
            ln -s "$program" "$hidden/$name"
        fi
    done
done
if PATH=$hidden command -v git > /dev/null; then
    echo "FAIL: git could not be hidden from the PATH" >&2
    exit 1
fi

# Two seconds apart at least, so any clock reading that leaks in shows.
sleep 2
copy_sources "$work/without-git-elsewhere/src"
build "$work/without-git-elsewhere" "$hidden"

first=$(ls "$work"/with-git/build/kryndal_*.deb)
second=$(ls "$work"/without-git-elsewhere/build/kryndal_*.deb)
sha256sum "$first" "$second"
if ! cmp "$first" "$second"; then
    echo "FAIL: the two packages differ; contents:" >&2
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
    exit 1
fi
rm -rf "$work"
echo "the two packages are identical, built with git and without"
