#!/usr/bin/env bash
# Builds the game (installing missing Debian packages first) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target hexstead
exec ./build/default/hexstead "$@"
