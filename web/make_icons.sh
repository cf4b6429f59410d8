#!/usr/bin/env bash
# Renders the page's icons (web/icon-192.png, web/icon-512.png) from web/icon.svg with headless Chromium.
# Run it again after changing the picture; the PNGs are checked in.
set -euo pipefail
cd "$(dirname "$0")"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
for size in 192 512; do
  page="$profile/icon-$size.html"
  echo "<body style=\"margin:0\"><img src=\"file://$PWD/icon.svg\" width=\"$size\" height=\"$size\"></body>" >"$page"
  chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" "${sandbox[@]}" --hide-scrollbars \
    --window-size="$size,$size" --screenshot="$PWD/icon-$size.png" "file://$page" 2>/dev/null
done
