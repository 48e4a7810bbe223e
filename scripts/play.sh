#!/usr/bin/env bash
# Installs what is missing, makes a Release build (CMakePresets.json's release preset,
# in build/release) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/kryndal
