#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs every test.
# HEXSTEAD_JOBS sets how many compile jobs and tests run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${HEXSTEAD_JOBS:-$(nproc)}"
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "HEXSTEAD_JOBS must be a whole number above 0, not \"$jobs\"" >&2; exit 2; }
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
