#!/usr/bin/env bash
# The folders of src/ include each other only as cmake/Layers.cmake lets them: each
# folder sees itself and the folders it uses, and a folder it uses privately only
# from its .cpp files, never from a header another folder could see. An entry file
# (a .cpp file in src/main, such as main/main.cpp) sees only the folders of its own
# row, and every file there needs one. A system's folder (linux, ..., named by the
# row "seam=system ...") sees what the seam's files see and itself, and its headers
# are its own: nothing outside it includes them. Nothing lies at the top of src/,
# where a quoted include would find every folder beside it. An include is always written
# from the top of src/ ("folder/File.h"): one relative to the including file
# ("../x.h", "./x.h") would step around the lines. The build enforces the same lines
# (each folder's library shows its headers only to the libraries that link it); this
# names every include that crosses one, in words.
#   usage: check-includes.sh SRC_DIR 'folder:used ...|used privately ...' \
#              'main/entry.cpp:used ...' ... 'seam=system ...'
# Prints every include that points the wrong way and fails if there is one.
set -euo pipefail
src="${1:?usage: check-includes.sh SRC_DIR LAYER...}"
shift

declare -A public=() private=() entries=() system_seam=()
folders=()
for layer in "$@"; do
    if [[ $layer == *=* ]]; then
        for system in ${layer#*=}; do
            system_seam[$system]="${layer%%=*}"
        done
        continue
    fi
    folder="${layer%%:*}"
    uses="${layer#*:}"
    if [[ $folder == *.cpp ]]; then
        entries[$folder]="$uses"
        continue
    fi
    folders+=("$folder")
    public[$folder]="$folder ${uses%%|*}"
    private[$folder]=""
    [[ $uses == *"|"* ]] && private[$folder]="${uses#*|}"
done
# A system's folder is a folder of its own that sees what its seam's files see.
for system in "${!system_seam[@]}"; do
    seam="${system_seam[$system]}"
    folders+=("$system")
    public[$system]="$system ${public[$seam]}"
    private[$system]="${private[$seam]}"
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
        path="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$include")"
        target="$(folder_of "$(dirname "$path")")"
        if [[ $path == ./* || $path == ../* || $path == */./* || $path == */../* ]]; then
            echo "$file:$line: includes $path relative to itself; write it from the top of src/"
            bad=1
        elif [[ -z $target ]]; then
            echo "$file:$line: includes $path from no folder of the layers"
            bad=1
        elif [[ -v system_seam[$target] && $folder != "$target" ]]; then
            echo "$file:$line: includes $path, a header of one system's own, from outside that system's folder"
            bad=1
        elif [[ " $allowed " != *" $target "* ]]; then
            echo "$file:$line: $folder must not include from $target: $path"
            bad=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$file" || true)
}

while IFS= read -r file; do
    dir="$(dirname "$file")"
    if [[ $dir == main ]]; then
        if [[ ! -v entries[$file] ]]; then
            echo "$file: a file among the entry files with no row of its own in the layers"
            bad=1
            continue
        fi
        check "$file" "$file" "${entries[$file]}"
        continue
    fi
    folder="$(folder_of "$dir")"
    if [[ $dir == . ]]; then
        echo "$file: lies at the top of src/, where its quoted includes find every folder; entry files go in main/"
        bad=1
        continue
    elif [[ -z $folder ]]; then
        echo "$file: lies in no folder of the layers"
        bad=1
        continue
    fi
    allowed="${public[$folder]}"
    [[ $file == *.cpp ]] && allowed="$allowed ${private[$folder]}"
    check "$file" "$folder" "$allowed"
done < <(cd "$src" && find . \( -name '*.h' -o -name '*.cpp' \) -type f | sed 's#^\./##' | sort)
for file in "${!entries[@]}"; do
    if [[ $file != main/* || $file == main/*/* ]]; then
        echo "$file: a row of the layers for an entry file outside main/"
        bad=1
    elif [[ ! -f $src/$file ]]; then
        echo "$file: a row of the layers for an entry file that is not there"
        bad=1
    fi
done

if [[ $bad == 0 ]]; then
    echo "every include in $src points the allowed way"
fi
exit $bad
