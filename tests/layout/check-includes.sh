#!/usr/bin/env bash
# The folders of src/ include each other only as cmake/Layers.cmake lets them: each
# folder sees itself and the folders it uses, and a folder it uses privately only
# from its .cpp files, never from a header another folder could see. main.cpp sees
# core and the system seam. The build enforces the same lines (each folder's library
# shows its headers only to the libraries that link it); this names every include
# that crosses one, in words.
#   usage: check-includes.sh SRC_DIR 'folder:used ...|used privately ...' ...
# Prints every include that points the wrong way and fails if there is one.
set -euo pipefail
src="${1:?usage: check-includes.sh SRC_DIR LAYER...}"
shift

declare -A public=() private=()
folders=()
for layer in "$@"; do
    folder="${layer%%:*}"
    uses="${layer#*:}"
    folders+=("$folder")
    public[$folder]="$folder ${uses%%|*}"
    private[$folder]=""
    [[ $uses == *"|"* ]] && private[$folder]="${uses#*|}"
done

# The registered folder an include path or a file lies in: the longest one that is
# a prefix of its directory.
folder_of() {
    local dir="$1" best=""
    for folder in "${folders[@]}"; do
        if [[ $dir == "$folder" || $dir == "$folder/"* ]] && (( ${#folder} > ${#best} )); then
            best="$folder"
        fi
    done
    echo "$best"
}

bad=0
check() {  # file, the folder it lies in, the folders it may include
    local file="$1" folder="$2" allowed="$3"
    while IFS=: read -r line include; do
        local path target
        path="$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$include")"
        target="$(folder_of "$(dirname "$path")")"
        if [[ -z $target ]]; then
            echo "$file:$line: includes $path from no folder of the layers"
            bad=1
        elif [[ " $allowed " != *" $target "* ]]; then
            echo "$file:$line: $folder must not include from $target: $path"
            bad=1
        fi
    done < <(grep -nE '^#include "[a-z]+/' "$src/$file" || true)
}

while IFS= read -r file; do
    folder="$(folder_of "$(dirname "$file")")"
    if [[ -z $folder ]]; then
        echo "$file: lies in no folder of the layers"
        bad=1
        continue
    fi
    allowed="${public[$folder]}"
    [[ $file == *.cpp ]] && allowed="$allowed ${private[$folder]}"
    check "$file" "$folder" "$allowed"
done < <(cd "$src" && find . -mindepth 2 -name '*.h' -o -mindepth 2 -name '*.cpp' | sed 's#^\./##' | sort)
check main.cpp main "core platform/system"

if [[ $bad == 0 ]]; then
    echo "every include in $src points the allowed way"
fi
exit $bad
