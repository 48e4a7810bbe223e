#!/usr/bin/env bash
# The package is dated by its newest changelog entry (see cmake/CPackChecks.cmake.in),
# so that entry must not be older than the last change to what the package is made
# of beside the game's code: the files in packaging/ it ships and the rules that
# install and pack them. A commit that changes them either comes with a changelog
# entry of its own or is older than the newest one. Needs git (it skips without) and
# the history: an unpacked source archive has none, and nothing to compare.
#
# usage: check-changelog-date.sh SOURCE_DIR   (exits 77 without git)
set -uo pipefail
source_dir=$1
command -v git > /dev/null || { echo "SKIP: git is not installed (scripts/install-deps.sh --tests)"; exit 77; }
git -C "$source_dir" rev-parse --git-dir > /dev/null 2>&1 ||
    { echo "$source_dir has no history (a source archive): nothing to compare the changelog with"; exit 0; }

shipped=(packaging/copyright packaging/kryndal.6 packaging/io.github.kryndal.Kryndal.desktop
         packaging/io.github.kryndal.Kryndal.metainfo.xml cmake/Packaging.cmake
         cmake/CPackChecks.cmake.in cmake/Icons.cmake)
signoff=$(sed -n 's/^ -- .*>  //p' "$source_dir/packaging/changelog" | head -n 1)
entry=$(date -u -d "$signoff" +%s) ||
    { echo "FAIL: the newest changelog entry's date '$signoff' cannot be read"; exit 1; }

last=$(git -C "$source_dir" log -1 --format=%H -- "${shipped[@]}")
[[ -n "$last" ]] || { echo "no commit touches the package's files yet"; exit 0; }
last_time=$(git -C "$source_dir" log -1 --format=%ct "$last")
last_line=$(git -C "$source_dir" log -1 --format='%h %cd %s' --date=iso-strict "$last")
echo "newest changelog entry: $signoff"
echo "last change to the package's files: $last_line"
if ((last_time <= entry)); then
    echo "the changelog entry is not older than the package's files"
elif git -C "$source_dir" show --format= --name-only "$last" | grep -qx packaging/changelog; then
    echo "that change came with its changelog entry"
else
    echo "FAIL: the package's files changed after the newest changelog entry; add an entry"
    echo "      to packaging/changelog (its date dates every file in the package)"
    exit 1
fi
