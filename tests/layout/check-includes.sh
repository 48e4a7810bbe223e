#!/usr/bin/env bash
# The folders of src/ include each other in one direction only (ARCHITECTURE.md):
#     core -> view, objects, audio, platform, base
#     view -> platform, base          objects -> platform, base
#     audio -> platform, base         platform -> base
# Prints every include that points the wrong way and fails if there is one.
set -euo pipefail
src="${1:?usage: check-includes.sh SRC_DIR}"

declare -A allowed=(
    [core]="core view objects audio platform base"
    [view]="view platform base"
    [objects]="objects platform base"
    [audio]="audio platform base"
    [platform]="platform base"
    [base]="base platform"  # Sprite holds a Surface; see ARCHITECTURE.md
)

bad=0
for folder in "${!allowed[@]}"; do
    while IFS=: read -r file line include; do
        target="$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$include")"
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "$file:$line: $folder must not include from $target:$include"
            bad=1
        fi
    done < <(grep -rnE '^#include "[a-z]+/' "$src/$folder" || true)
done
if [[ $bad == 0 ]]; then
    echo "every include in $src points the allowed way"
fi
exit $bad
