#!/bin/bash
# Fails when a game folder includes a header of a folder later in the game's order that the allowance
# list does not name, and when the list names an include that is gone (so the list stays true).
# Usage: upward_includes.sh SOURCE_DIR
set -euo pipefail
cd "$1"
allowed=tests/layers/upward_includes.allowed
order=(platform core map economy ui research miracle tutorial ads sound promo level)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

found=$(grep -rn '^#include "' src --include=*.h --include=*.cpp | while IFS= read -r line; do
  file=${line%%:*}
  from=$(cut -d/ -f2 <<<"$file")
  header=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
  to=${header%%/*}
  [[ -n ${rank[$from]:-} && -n ${rank[$to]:-} ]] || continue
  if (( ${rank[$to]} > ${rank[$from]} )); then echo "$file $header"; fi
done | sort -u)
listed=$(grep -v '^#' "$allowed" | sed -E 's/ *#.*//; /^$/d' | sort -u)

status=0
new=$(comm -23 <(echo "$found") <(echo "$listed"))
gone=$(comm -13 <(echo "$found") <(echo "$listed"))
if [[ -n $new ]]; then
  echo "Includes that reach up to a later game layer (raise an event the lower layer owns, or add a link it"
  echo "declares; or, when a field or an event of the higher component forces it, name it in $allowed):"
  echo "$new" | sed 's/^/  /'
  status=1
fi
if [[ -n $gone ]]; then
  echo "Includes named in $allowed that are gone; strike them from the list:"
  echo "$gone" | sed 's/^/  /'
  status=1
fi
(( status == 0 )) && echo "$(echo "$found" | grep -c . || true) upward includes, each on the allowance list"
exit $status
