#!/usr/bin/env bash
# unwritable_saves.sh PROGRAM: each way a save can be impossible to write, run by the real program.
# A data directory that is a file and a save file that is a folder stop the start (exit 4) with a message
# naming the place; a read-only save file or folder is played as it is (exit 0), the log says progress is
# not saved, and the file is left byte for byte as it was. Root writes through any permission, so the
# read-only cases run as the unprivileged user "nobody"; where that user cannot run the program, they are
# skipped (exit code 77) after the other cases passed.
set -u
program=$1
failed=0
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  failed=1
}

# What a data directory holds apart from the game's log, with sizes and times.
contents() {
  find "$1" -mindepth 1 ! -name hexstead.log -exec stat -c '%n %s %Y' {} + 2>/dev/null | sort
  [ -f "$1" ] && stat -c '%n %s %Y' "$1"
}

expect_refusal() {  # name data-dir what-to-find-in-the-message
  local name=$1 data=$2 words=$3 before after err code
  before=$(contents "$data" | md5sum)
  err=$("$program" --headless --seconds 1 --data-dir "$data" 2>&1 >/dev/null)
  code=$?
  after=$(contents "$data" | md5sum)
  echo "$name: exit code $code"
  [ "$code" -eq 4 ] || fail "$name: expected exit code 4"
  grep -qF -- "$words" <<<"$err" || fail "$name: the message does not say \"$words\": $err"
  [ "$before" = "$after" ] || fail "$name: the data directory changed"
}

# The data directory is a file.
echo "not a folder" >"$work/data-file"
expect_refusal "data directory is a file" "$work/data-file" "$work/data-file is a file"

# The save file is a folder.
mkdir -p "$work/save-folder/SaveData.db"
expect_refusal "save file is a folder" "$work/save-folder" "SaveData.db is a folder"

# Read-only save file and read-only folder, played by an unprivileged user.
skip() {
  echo "SKIP: $*"
  [ "$failed" -eq 0 ] && exit 77
  exit 1
}
as_nobody=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null && id nobody >/dev/null 2>&1 ||
    skip "the read-only cases need setpriv and the user nobody"
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  mkdir -p "$work/probe" && chown nobody:nogroup "$work/probe"
  HOME="$work" "${as_nobody[@]}" "$program" --headless --seconds 1 --data-dir "$work/probe" >/dev/null 2>&1 ||
    skip "the user nobody cannot run $program (a folder on its path is closed to other users)"
fi

make_save() {  # data-dir
  mkdir -p "$1"
  "$program" --headless --seconds 3 --data-dir "$1" >/dev/null 2>&1 || fail "could not make a save in $1"
  chown -R nobody:nogroup "$1" 2>/dev/null || true
}

expect_played_read_only() {  # name data-dir
  local name=$1 data=$2 before after out code
  before=$(md5sum <"$data/SaveData.db")
  out=$(HOME="$work" "${as_nobody[@]}" "$program" --headless --seconds 5 --data-dir "$data" 2>&1)
  code=$?
  after=$(md5sum <"$data/SaveData.db")
  echo "$name: exit code $code"
  [ "$code" -eq 0 ] || fail "$name: expected the game to be played (exit 0): $out"
  grep -q "Progress is not saved" <<<"$out" || fail "$name: nothing says progress is not saved: $out"
  [ "$before" = "$after" ] || fail "$name: the save file changed"
}

make_save "$work/read-only-file"
rm -f "$work/read-only-file/SaveData.db-wal" "$work/read-only-file/SaveData.db-shm"
chmod 444 "$work/read-only-file/SaveData.db"
expect_played_read_only "read-only save file" "$work/read-only-file"

make_save "$work/read-only-folder"
chmod 555 "$work/read-only-folder"
expect_played_read_only "read-only folder" "$work/read-only-folder"
chmod 755 "$work/read-only-folder"

exit "$failed"
