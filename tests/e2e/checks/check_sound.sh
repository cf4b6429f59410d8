#!/usr/bin/env bash
# Measures stretches of a run's sound: the raw samples (16-bit, stereo, 44.1 kHz) that SDL's disk audio
# driver wrote, with sox.
#
#   check_sound.sh FILE [--minus OTHER] (silent|sound FROM TO)...
#
# silent: every sample from FROM to TO seconds is zero; sound: the loudest reaches 1 % of full scale.
# With --minus, OTHER (a run that heard the same music and taps) is taken away first, so what is left is
# what only FILE's run played.
set -euo pipefail
raw=(-t raw -r 44100 -e signed -b 16 -c 2)
file=$1
shift
if [ "${1:-}" = "--minus" ]; then
  difference=$(mktemp)
  trap 'rm -f "$difference"' EXIT
  sox -m -v 1 "${raw[@]}" "$file" -v -1 "${raw[@]}" "$2" "${raw[@]}" "$difference"
  file=$difference
  shift 2
fi
failed=0
while [ $# -gt 0 ]; do
  want=$1 from=$2 to=$3
  shift 3
  loudest=$(sox "${raw[@]}" "$file" -n trim "$from" "=$to" stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
  if [ -z "$loudest" ]; then
    echo "no sound from $from to $to s: the output is shorter"
    failed=1
    continue
  fi
  case $want in
    silent) ok=$(awk -v a="$loudest" 'BEGIN {print (a < 0.00001)}') ;;
    sound) ok=$(awk -v a="$loudest" 'BEGIN {print (a >= 0.01)}') ;;
    *) echo "check_sound.sh: silent or sound, not $want" >&2; exit 2 ;;
  esac
  echo "$from to $to s: loudest $loudest, expected $want"
  [ "$ok" = 1 ] || failed=1
done
exit $failed
