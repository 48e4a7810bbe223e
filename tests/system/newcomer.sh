#!/usr/bin/env bash
# Tries the checkout as a newcomer on a freshly installed Debian would, in a fresh
# minimal root of SUITE (default: trixie, Debian 13) made or reused by
# scripts/lib/fresh-root.sh: the README's play command (the game built, started,
# and ended after a few seconds with SIGTERM, which it must answer with status 0),
# then the quick tier's commands (apt-get install -y libgtest-dev and cmake
# --workflow --preset quick). The root gets the checkout's tracked files as they
# are in the work tree, and is made anew each run and removed after a pass; a
# failed run leaves it for a look (scripts/lib/fresh-root.sh remove DIR).
#
# usage: newcomer.sh [SUITE]
# KRYNDAL_BUILD_ROOT (default: build) holds the root (roots/SUITE-newcomer) and the
# pristine root's tarball (roots/SUITE.tar.gz, kept); KRYNDAL_JOBS caps the build's
# jobs (default: every core). Needs root or sudo, debootstrap and the network.
set -euo pipefail
cd "$(dirname "$0")/../.."
suite="${1:-trixie}"
builds="${KRYNDAL_BUILD_ROOT:-build}"
jobs="${KRYNDAL_JOBS:-$(nproc)}"
KRYNDAL_ROOTS_CACHE="$(realpath -m "$builds/roots")"
export KRYNDAL_ROOTS_CACHE
mkdir -p "$KRYNDAL_ROOTS_CACHE"  # as the user, so that the build folder stays theirs
fresh_root=scripts/lib/fresh-root.sh
dir="$KRYNDAL_ROOTS_CACHE/$suite-newcomer"

if [[ -e "$dir" ]]; then
    bash "$fresh_root" remove "$dir"
fi
bash "$fresh_root" make "$suite" "$dir"

# The checkout's files, not its build trees: those git tracks when this is a git
# checkout, else the folder's less the build trees.
echo "newcomer: copying the checkout into $dir/root/kryndal"
if command -v git >/dev/null && git rev-parse --git-dir >/dev/null 2>&1; then
    git ls-files -z --cached | tar --null --ignore-failed-read -T - -cf - 2>/dev/null
else
    tar --exclude=./build --exclude=./build-pkg --exclude=./.git -cf - .
fi | bash "$fresh_root" run "$dir" sh -c 'mkdir -p /root/kryndal && tar -C /root/kryndal -xf -'

# Inside: the play command, ended once the game has run for three seconds (play.sh
# ends by becoming the game, so its process is the game's once the build is done),
# then the quick tier's two commands. Headless drivers: the root has no display.
bash "$fresh_root" run "$dir" env CMAKE_BUILD_PARALLEL_LEVEL="$jobs" bash -c '
    set -euo pipefail
    cd /root/kryndal
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    started=$SECONDS
    bash scripts/play.sh > /tmp/play.log 2>&1 &
    play=$!
    ran=0
    while kill -0 "$play" 2>/dev/null; do
        if [[ "$(readlink "/proc/$play/exe" || true)" == */build/release/kryndal ]]; then
            sleep 3
            kill -TERM "$play"
            ran=1
            break
        fi
        sleep 0.5
    done
    status=0
    wait "$play" || status=$?
    if ((ran == 0 || status != 0)); then
        tail -n 30 /tmp/play.log
        echo "newcomer: scripts/play.sh ended with status $status before or after the game started (ran: $ran)"
        exit 1
    fi
    echo "newcomer: scripts/play.sh built and started the game, which ended on SIGTERM with status 0 ($((SECONDS - started)) s)"
    apt-get install -y libgtest-dev > /tmp/gtest.log 2>&1 || { cat /tmp/gtest.log; exit 1; }
    cmake --workflow --preset quick > /tmp/quick.log 2>&1 || { tail -n 60 /tmp/quick.log; exit 1; }
    grep -E "tests passed|Total Test time" /tmp/quick.log
'
bash "$fresh_root" remove "$dir"
echo "newcomer: $suite passed"
