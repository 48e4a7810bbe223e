#!/usr/bin/env bash
# Installs what is missing, makes a Release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKRYNDAL_TESTS=OFF -DKRYNDAL_BENCHMARKS=OFF
cmake --build build/release -j "$(nproc)"
exec build/release/kryndal
