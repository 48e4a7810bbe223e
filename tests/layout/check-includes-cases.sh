#!/usr/bin/env bash
# check-includes.sh itself, on a small tree of its own: each case breaks one line of
# the layers in a fresh copy and must be named in the checker's words, and the tree
# left whole must pass.
#   usage: check-includes-cases.sh CHECK_INCLUDES_SH
set -euo pipefail
checker="${1:?usage: check-includes-cases.sh CHECK_INCLUDES_SH}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rows=("base:" "system:base" "platform:base|system" "core:platform base"
    "main/main.cpp:core" "system=linux windows")
make_tree() {  # a tree that keeps every line
    rm -rf "$work/src"
    mkdir -p "$work/src/base" "$work/src/core" "$work/src/main" "$work/src/platform" \
        "$work/src/system/null" "$work/src/linux/x11" "$work/src/windows"
    echo '#pragma once' > "$work/src/base/Rect.h"
    echo '#pragma once' > "$work/src/system/Video.h"
    printf '#include "system/Video.h"\n' > "$work/src/system/null/Video.cpp"
    printf '#include "system/Video.h"\n#include "linux/x11/X11Watch.h"\n' \
        > "$work/src/linux/Video.cpp"
    printf '#pragma once\n#include "base/Rect.h"\n' > "$work/src/linux/x11/X11Watch.h"
    printf '#include "system/Video.h"\n' > "$work/src/windows/Video.cpp"
    printf '#include "system/Video.h"\n' > "$work/src/platform/Platform.cpp"
    printf '#pragma once\n#include "base/Rect.h"\n' > "$work/src/core/Game.h"
    printf '#include "core/Game.h"\nint main() {}\n' > "$work/src/main/main.cpp"
}

failed=0
# name | what breaks the tree (run in src/) | the line the checker must print
cases=(
    "the whole tree|true|every include in"
    "an entry file at the top of src/|mv main/main.cpp main.cpp|main.cpp: lies at the top of src/"
    "a file among the entry files without a row|cp main/main.cpp main/other.cpp|main/other.cpp: a file among the entry files with no row"
    "an entry file including outside its row|echo '#include \"base/Rect.h\"' >> main/main.cpp|main/main.cpp:3: main/main.cpp must not include from base"
    "an entry file including relative to itself|echo '#include \"../core/Game.h\"' >> main/main.cpp|includes ../core/Game.h relative to itself"
    "a header including upward|echo '#include \"core/Game.h\"' >> base/Rect.h|base/Rect.h:2: base must not include from core"
    "one system's header included from outside its folder|echo '#include \"linux/x11/X11Watch.h\"' >> platform/Platform.cpp|platform/Platform.cpp:2: includes linux/x11/X11Watch.h, a header of one system's own"
    "one system's header included from another system|echo '#include \"linux/x11/X11Watch.h\"' >> windows/Video.cpp|windows/Video.cpp:2: includes linux/x11/X11Watch.h, a header of one system's own"
    "one system's header included from the null system|echo '#include \"linux/x11/X11Watch.h\"' >> system/null/Video.cpp|system/null/Video.cpp:2: includes linux/x11/X11Watch.h, a header of one system's own"
    "a system including above the seam|echo '#include \"core/Game.h\"' >> linux/Video.cpp|linux/Video.cpp:3: linux must not include from core"
    "a row for an entry file that is not there|rm main/main.cpp|main/main.cpp: a row of the layers for an entry file that is not there"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name breaking expected <<<"$entry"
    make_tree
    (cd "$work/src" && eval "$breaking")
    status=0
    output="$(bash "$checker" "$work/src" "${rows[@]}" 2>&1)" || status=$?
    want_status=1
    [[ $name == "the whole tree" ]] && want_status=0
    if [[ $status != "$want_status" || $output != *"$expected"* ]]; then
        echo "FAIL $name: status $status, said:"
        echo "$output" | sed 's/^/    /'
        failed=1
    fi
done
# A row naming an entry file outside src/main is refused, whatever the tree holds.
make_tree
if output="$(bash "$checker" "$work/src" "${rows[@]}" "main.cpp:core" 2>&1)" ||
    [[ $output != *"main.cpp: a row of the layers for an entry file outside main/"* ]]; then
    echo "FAIL a row for an entry file outside main/: said:"
    echo "$output" | sed 's/^/    /'
    failed=1
fi
[[ $failed == 0 ]] && echo "the checker names every broken line"
exit $failed
