#!/usr/bin/env bash
# unreadable_settings.sh PROGRAM DIR: a settings.json that is a folder, a pipe, a link to a device or a
# huge file: the game starts and plays (exit 0) within a bound, with one warning that names the file.
set -u
program=$1
root=$2
failed=0
check() {
  local name=$1 make=$2 warning=$3
  local data="$root/$name"
  rm -rf "$data"
  mkdir -p "$data"
  eval "$make"
  timeout 60 "$program" --headless --seconds 2 --data-dir "$data" >/dev/null 2>&1
  local code=$?
  local lines
  lines=$(grep -c "Settings: $data/settings.json $warning" "$data/hexstead.log")
  if [ "$code" -ne 0 ] || [ "$lines" -ne 1 ] || ! grep -q "Started scenes/main" "$data/hexstead.log"; then
    echo "$name: exit code $code, $lines warnings \"$warning\" (expected 0 and 1, and the level started)"
    cat "$data/hexstead.log"
    failed=1
  else
    echo "$name: started with the warning"
  fi
}
check folder 'mkdir "$data/settings.json"' "is a folder, not a file"
check pipe 'mkfifo "$data/settings.json"' "is not a regular file"
check device 'ln -s /dev/zero "$data/settings.json"' "is not a regular file"
check huge 'head -c 3000000 /dev/zero | tr "\0" " " >"$data/settings.json"' "is 3000000 bytes, larger than"
exit $failed
