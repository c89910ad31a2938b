#!/usr/bin/env bash
# The bot plays across the end of the catalogue: from a store at level 6,998, five levels end
# at "LevelShow" 7,003 in the first generated block. The block is kept in the save folder, a
# second machine (a fresh folder) makes the same one, and a restart plays on from it unchanged.
#   across_catalogue_end.sh GAME   (needs the sqlite3 command)
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A store at level 6,998: the 23rd level of the last group's fourth member (of 25).
seed() {
  "$game" --headless --autoplay 1 --data-dir "$1" >/dev/null
  sqlite3 "$1/prefs.sqlite3" "UPDATE prefs SET value = CASE key WHEN 'Group' THEN 77 \
WHEN 'IdGroup' THEN 4 WHEN 'Level' THEN 22 ELSE 6998 END \
WHERE key IN ('Group', 'IdGroup', 'Level', 'LevelShow', 'MaxLevel'); \
INSERT OR REPLACE INTO prefs VALUES ('MaxGroup', 77), ('MaxMember', 4), ('MaxMemberAll', 4);"
}
key() { sqlite3 "$1/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$2'"; }
fail() {
  echo "across_catalogue_end: $*" >&2
  exit 1
}

for machine in a b; do
  seed "$work/$machine"
  line=$("$game" --headless --autoplay 5 --data-dir "$work/$machine")
  [[ $line == "autoplay: 5 levels, LevelShow 7003,"* ]] || fail "$machine: $line"
  [ "$(key "$work/$machine" Group)" = 78 ] || fail "$machine: not in the Endless group"
  [ "$(key "$work/$machine" MaxLevel)" = 7003 ] || fail "$machine: MaxLevel"
  [ -s "$work/$machine/endless/block_1.json" ] || fail "$machine: the block was not kept"
done
cmp "$work/a/endless/block_1.json" "$work/b/endless/block_1.json" ||
  fail "two machines made different levels"
cp "$work/a/endless/block_1.json" "$work/played.json"
line=$("$game" --headless --autoplay 2 --data-dir "$work/a")
[[ $line == "autoplay: 2 levels, LevelShow 7005,"* ]] || fail "restart: $line"
cmp "$work/a/endless/block_1.json" "$work/played.json" || fail "a restart changed played levels"
ls "$work/a/endless" | grep -q '\.tmp$' && fail "a temporary file was left behind"
echo "across_catalogue_end: levels 6998-7004 played; block 1 the same on both machines"
