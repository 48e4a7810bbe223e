#!/usr/bin/env bash
# Installs what is missing for building and checking a Debian package, makes a
# Release build in build-pkg/ (CMakePresets.json's package preset) and packs it with
# cpack; the package lands in build-pkg/ and lintian's verdict on it is shown. With
# --install, the package is then installed with apt-get, through sudo when not root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/as-root.sh

install=false
case "${1:-}" in
    "") ;;
    --install) install=true ;;
    *) echo "usage: $0 [--install]" >&2; exit 2 ;;
esac

scripts/install-deps.sh --package
cmake --preset package
cmake --build --preset package -j "$(nproc)"
(cd build-pkg && cpack -G DEB)
deb=$(ls build-pkg/kryndal_*.deb)
# lintian warns when run as root; that is not about the package.
tags=$(lintian --pedantic --info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "lintian --pedantic: ${tags:-no errors, warnings or notes}"
echo "package: $deb"
if $install; then
    # apt-get takes a local package only by a path, hence ./
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb"
    echo "installed: start kryndal (as root: /usr/games/kryndal), or use the launcher entry"
fi
