#!/bin/sh
# Adds the game to your desktop's menu (for you alone): the launcher entry, pointed at
# this folder, and the icon. Run again after moving the folder; --remove takes it out.
set -e
here=$(dirname "$(readlink -f "$0")")
data=${XDG_DATA_HOME:-$HOME/.local/share}
id=io.github.kryndal.Kryndal
if [ "${1:-}" = --remove ]; then
    rm -f "$data/applications/$id.desktop"
    find "$data/icons/hicolor" -name "$id.png" -delete 2>/dev/null || true
    echo "removed the menu entry"
    exit 0
fi
mkdir -p "$data/applications"
# The entry's Exec names the launcher by its full path, quoted for spaces.
quoted=$(printf '%s' "$here/kryndal" | sed 's/["`$\\]/\\\\&/g')
sed "s|^Exec=.*|Exec=\"$quoted\"|" "$here/share/applications/$id.desktop" \
    >"$data/applications/$id.desktop"
for icon in "$here"/share/icons/hicolor/*/apps/$id.png; do
    [ -e "$icon" ] || continue
    size=$(basename "$(dirname "$(dirname "$icon")")")
    mkdir -p "$data/icons/hicolor/$size/apps"
    cp "$icon" "$data/icons/hicolor/$size/apps/"
done
echo "added to the menu: $data/applications/$id.desktop"
