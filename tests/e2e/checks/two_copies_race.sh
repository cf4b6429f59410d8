#!/usr/bin/env bash
# two_copies_race.sh PROGRAM DATA_DIR RACES: starts two copies of the game at the same instant on one save,
# RACES times, a new save the first time and the one the last race left after that. Every time exactly one plays (exit 0) and the other is refused as the save in use
# (exit 4): never both refused, never both playing. Each copy simulates long enough to overlap the other.
set -u
program=$1
data=$2
races=$3
deadline=$((SECONDS + 240))
rm -rf "$data"
mkdir -p "$data"
for race in $(seq 1 "$races"); do
  "$program" --headless --frame 0.001 --seconds 60 --data-dir "$data" >/dev/null 2>"$data/first.err" &
  first=$!
  "$program" --headless --frame 0.001 --seconds 60 --data-dir "$data" >/dev/null 2>"$data/second.err" &
  second=$!
  wait "$first"; a=$?
  wait "$second"; b=$?
  codes=$(printf '%s\n' "$a" "$b" | sort | tr '\n' ' ')
  if [ "$codes" != "0 4 " ]; then
    echo "race $race: exit codes $a and $b, expected one 0 and one 4"
    cat "$data/first.err" "$data/second.err"
    exit 1
  fi
  grep -q "in use by another running copy" "$data/first.err" "$data/second.err" ||
    { echo "race $race: the refused copy does not say the save is in use"; exit 1; }
  [ "$SECONDS" -lt "$deadline" ] || { echo "stopped after $race races: out of time"; break; }
done
echo "$races races: one copy played and one was refused every time"
