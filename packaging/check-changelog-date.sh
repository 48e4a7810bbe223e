#!/usr/bin/env bash
# The package is dated by its newest changelog entry (see cmake/CPackChecks.cmake.in),
# so that entry must not be older than the last change to what the package is made
# of beside the game's code: the files in packaging/ it ships and the rules that
# install and pack them. Every commit that changes them was written no later than the
# newest entry, or brings a changelog change of its own. Needs git (it skips without) and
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

echo "newest changelog entry: $signoff"
# Every commit that changed the package's files, with the day it was written (the
# author's date, which a rebase keeps) and which of them and the changelog it touched.
late=$(git -C "$source_dir" log --format='@%at %h %aI %s' --name-only -- "${shipped[@]}" packaging/changelog |
    awk -v entry="$entry" '
        function judge() { if (id != "" && written > entry && shipped && !changelog) print "  " line }
        /^@/ { judge(); id = $2; written = substr($1, 2); line = substr($0, index($0, " ") + 1)
               shipped = 0; changelog = 0; next }
        $0 == "packaging/changelog" { changelog = 1; next }
        NF { shipped = 1 }
        END { judge() }')
if [[ -n "$late" ]]; then
    echo "FAIL: these changes to the package's files were written after the newest changelog"
    echo "      entry and bring no entry of their own; add one to packaging/changelog (its"
    echo "      date dates every file in the package):"
    echo "$late"
    exit 1
fi
echo "no change to the package's files is newer than the changelog entry or comes without one"
