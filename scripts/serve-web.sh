#!/usr/bin/env bash
# Serves the page scripts/web.sh built on http://127.0.0.1:PORT/ (8080 by default)
# for a player on this machine to open in a browser.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec node "$root/scripts/lib/serve.js" "${KRYNDAL_WEB_BUILD:-$root/build/web}/site" "${1:-8080}"
