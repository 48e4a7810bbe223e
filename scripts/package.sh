#!/usr/bin/env bash
# Installs what is missing for building and checking a Debian package, makes a
# Release build in build-pkg/ and packs it with cpack; the package lands in
# build-pkg/ and lintian's verdict on it is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DKRYNDAL_TESTS=OFF -DKRYNDAL_BENCHMARKS=OFF
cmake --build build-pkg -j "$(nproc)"
(cd build-pkg && cpack -G DEB)
deb=$(ls build-pkg/kryndal_*.deb)
# lintian warns when run as root; that is not about the package.
tags=$(lintian --pedantic --info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "lintian --pedantic: ${tags:-no errors, warnings or notes}"
echo "package: $deb"
