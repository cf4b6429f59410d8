#!/usr/bin/env bash
# save_in_use.sh PROGRAM DATA_DIR: while one copy of the game runs on DATA_DIR, a second one started on the
# same folder is refused as the save in use (exit code 4) and names the folder on stderr.
set -u
program=$1
data=$2
rm -rf "$data"
mkdir -p "$data"
"$program" --headless --frame 0.001 --seconds 1000000 --data-dir "$data" >/dev/null 2>&1 &
first=$!
trap 'kill "$first" 2>/dev/null; wait "$first" 2>/dev/null' EXIT
# The first copy holds the save once its level has started.
for _ in $(seq 1 200); do
  grep -q "Started scenes/main" "$data/hexstead.log" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || { echo "the first copy stopped early"; exit 1; }
  sleep 0.1
done
grep -q "Started scenes/main" "$data/hexstead.log" || { echo "the first copy never started"; exit 1; }
err=$("$program" --headless --seconds 1 --data-dir "$data" 2>&1 >/dev/null)
code=$?
echo "second copy: exit code $code"
echo "$err"
[ "$code" -eq 4 ] || { echo "expected the second copy to be refused with exit code 4"; exit 1; }
grep -q "in use by another running copy" <<<"$err" || { echo "the message does not say the save is in use"; exit 1; }
grep -qF -- "$data" <<<"$err" || { echo "the message does not name $data"; exit 1; }
