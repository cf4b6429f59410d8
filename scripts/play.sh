#!/usr/bin/env bash
# Builds the game (installing missing Debian packages first) and starts it. Extra arguments go to the game.
# HEXSTEAD_JOBS sets how many compile jobs run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${HEXSTEAD_JOBS:-$(nproc)}"
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "HEXSTEAD_JOBS must be a whole number above 0, not \"$jobs\"" >&2; exit 2; }
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target hexstead
exec ./build/default/hexstead "$@"
