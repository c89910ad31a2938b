#!/usr/bin/env bash
# Crash points of saved progress: plays a short autoplay and kills the game (SIGKILL) right
# before and right after each store commit, and quits it cleanly every QUIT_STEP seconds of
# game time; after each stop it starts the game again on the same data folder and lets the bot
# play on. Checks that every restart finishes the level it finds and the next, prints only its
# closing line, and that progress never goes backwards: along the stops "LevelShow",
# "MaxLevel", "Brilliance" and the found words of the level in play only grow, one shown number
# always names the same level, and a restart moves the shown number once per level it plays.
#
# When the sweep's uninterrupted run finishes a daily puzzle, a restart after a stop that had
# opened it must end with it finished, and with the same stars in the pictures (paid once,
# never lost).
#
#   tools/crash_points.sh BINARY LEVELS [KILL_STRIDE] [QUIT_STEP] [QUIT_STRIDE]
#
# KILL_STRIDE (1) checks every n-th commit point; QUIT_STEP (0.1) is the spacing of the clean
# quits in seconds of game time and QUIT_STRIDE (1) keeps every n-th of them. JOBS (nproc) runs
# that many games at once. FROM (0) levels are played uninterrupted first, and every game of the
# sweep starts from the progress they leave (FROM=10 reaches the daily puzzle). Prints a summary
# line and exits 1 on the first broken rule found.
set -euo pipefail

# The progress stored in a data folder: "LevelShow MaxLevel Brilliance Group IdGroup Level
# <found words> Coin <daily stars> DailyPuzzlePassed DayDailyPuzzle".
state() {
  local db=$1/prefs.sqlite3 row
  local ls=1 ml=1 br=0 g=0 m=1 l=0 found=0 coin=0 stars=0 passed=-1 day=0
  if [ -f "$db" ]; then
    while IFS='|' read -r key value; do
      case $key in
        LevelShow) ls=$value ;; MaxLevel) ml=$value ;; Brilliance) br=$value ;;
        Group) g=$value ;; IdGroup) m=$value ;; Level) l=$value ;; Coin) coin=$value ;;
        MapPlaying) row=${value//[^,]/}; found=${#row} ;;
        ItemDaily[1-4]) stars=$((stars + value)) ;; DailyPuzzlePassed) passed=$value ;;
        DayDailyPuzzle) day=$value ;;
      esac
    done < <(sqlite3 "$db" "SELECT key, value FROM prefs WHERE key IN ('LevelShow', \
'MaxLevel', 'Brilliance', 'Group', 'IdGroup', 'Level', 'Coin', 'MapPlaying', 'ItemDaily1', \
'ItemDaily2', 'ItemDaily3', 'ItemDaily4', 'DailyPuzzlePassed', 'DayDailyPuzzle')")
  fi
  echo "$ls $ml $br $g $m $l $found $coin $stars $passed $day"
}

if [ "${1:-}" = "--point" ]; then
  # One stop and its restart: prints "<kind> <at> <stop exit> <state at stop> | <restart exit>
  # <lines printed> <levels asked> <state at end>".
  bin=$2 levels=$3 root=$4 kind=$5 at=$6
  dir=$(mktemp -d "$root/point.XXXXXX")
  first=1
  if [ -d "$root/seed" ]; then
    cp -a "$root/seed/." "$dir/"
    first=$(state "$dir")
    first=${first%% *}
  fi
  set +e
  # (In a subshell of its own, so the shell's note of the kill stays quiet.)
  if [ "$kind" = kill ]; then
    (CROSSWHEEL_CRASH_AT_COMMIT=$at timeout 600 "$bin" --headless --autoplay "$levels" \
      --data-dir "$dir" --seed 7 >/dev/null 2>&1; exit $?) 2>/dev/null
  else
    timeout 600 "$bin" --headless --autoplay "$levels" --data-dir "$dir" --seed 7 \
      --quit-after "$at" >/dev/null 2>&1
  fi
  stopCode=$?
  stopped=$(state "$dir")
  shown=${stopped%% *}
  # The restart finishes the level it finds and one more (fewer at the run's end).
  rest=$((levels - shown + first))
  [ "$rest" -gt 2 ] && rest=2
  [ "$rest" -lt 1 ] && rest=1
  out=$(timeout 600 "$bin" --headless --autoplay "$rest" --data-dir "$dir" --seed 7 2>&1)
  restartCode=$?
  set -e
  lines=$(printf '%s\n' "$out" | grep -c . || true)
  [ "$lines" = 1 ] && [[ "$out" != autoplay:* ]] && lines=x
  echo "$kind $at $stopCode $stopped | $restartCode $lines $rest $(state "$dir")"
  rm -rf "$dir"
  exit 0
fi

bin=$(realpath "$1")
levels=$2
killStride=${3:-1}
quitStep=${4:-0.1}
quitStride=${5:-1}
jobs=${JOBS:-$(nproc)}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# Every game of the sweep keeps its settings, log and cache here, away from the player's own.
export XDG_CONFIG_HOME=$root/config XDG_STATE_HOME=$root/state XDG_CACHE_HOME=$root/cache

# The progress every game of the sweep starts from.
if [ "${FROM:-0}" -gt 0 ]; then
  mkdir -p "$root/seed"
  "$bin" --headless --autoplay "$FROM" --data-dir "$root/seed" --seed 7 >/dev/null ||
    { echo "crash points: the first $FROM levels did not finish" >&2; exit 1; }
  rm -f "$root/seed/crosswheel.lock"
fi
seeded() {
  mkdir -p "$1"
  if [ -d "$root/seed" ]; then cp -a "$root/seed/." "$1/"; fi
}

# The uninterrupted run: how many commits it makes and how much game time it takes.
reference=$root/reference
seeded "$reference"
seconds=$("$bin" --headless --autoplay "$levels" --data-dir "$reference" --seed 7 |
  sed -n 's/.*LevelShow [0-9]*, \([0-9.]*\) s game time.*/\1/p')
[ -n "$seconds" ] || { echo "crash points: the uninterrupted run did not finish" >&2; exit 1; }
# Commits of that run: a kill at a point past the last one never fires.
low=1 high=1
probe() {
  local dir
  dir=$(mktemp -d "$root/probe.XXXXXX")
  seeded "$dir"
  set +e
  (CROSSWHEEL_CRASH_AT_COMMIT=$1 "$bin" --headless --autoplay "$levels" --data-dir "$dir" \
    --seed 7 >/dev/null 2>&1; exit $?) 2>/dev/null
  local code=$?
  set -e
  rm -rf "$dir"
  [ "$code" = 137 ]
}
while probe "$high"; do low=$high high=$((high * 2)); done
while [ $((high - low)) -gt 1 ]; do
  mid=$(((low + high) / 2))
  if probe "$mid"; then low=$mid; else high=$mid; fi
done
points=$low  # the last point that still fires

# The daily stars the uninterrupted run ends with, when it finishes a daily puzzle.
read -r -a ended <<<"$(state "$reference")"
dailyStars=-1
[ "${ended[9]}" = 1 ] && dailyStars=${ended[8]}
dailyDay=${ended[10]}

results=$root/results
{
  seq 1 "$killStride" "$points" | sed 's/^/kill /'
  awk -v end="$seconds" -v step="$quitStep" -v stride="$quitStride" 'BEGIN {
    for (i = 1; i * step < end; i += stride) printf "quit %.2f\n", i * step }'
} | xargs -P "$jobs" -n 2 bash "$0" --point "$bin" "$levels" "$root" >"$results"

sort -k1,1 -k2,2g "$results" | awk -v points="$points" -v dailyStars="$dailyStars" \
  -v dailyDay="$dailyDay" '
  function fail(why) { print "crash points: " $1 " at " $2 ": " why; bad = 1 }
  {
    kind = $1; want = kind == "kill" ? 137 : 0
    ls = $4; ml = $5; br = $6; where = $7 "/" $8 "/" $9; found = $10
    rc = $16; lines = $17; rest = $18; ls2 = $19; ml2 = $20; br2 = $21; coin2 = $26
    stars2 = $27; passed2 = $28; day2 = $29
    if ($3 != want) fail("stopped with exit " $3 " instead of " want)
    if (rc != 0) fail("the restart exited " rc " (shown " ls ", " found " words found)")
    if (lines != 1) fail("the restart printed " lines " lines, not only its closing line")
    if (ls2 != ls + rest) fail("the restart ended on shown " ls2 " after " rest " levels from " ls)
    if (ml2 < ml || br2 < br) fail("progress went back over the restart")
    if (coin2 < 0) fail("the balance went below zero: " coin2)
    # A daily puzzle opened by the stop, or finished by the restart, ends finished and paid once
    # (unless midnight came during the sweep: the restart then meets the next puzzle).
    opened = ($13 >= 0 || passed2 == 1) && day2 == dailyDay
    if (dailyStars >= 0 && opened && passed2 != 1) fail("the daily puzzle was left unfinished")
    if (dailyStars >= 0 && opened && stars2 != dailyStars)
      fail("the daily puzzle paid " stars2 " stars in all, not " dailyStars)
    if (kind == last) {
      if (ls < lastLs || ml < lastMl || br < lastBr) fail("progress went back from the stop before")
      if (ls == lastLs && found < lastFound) fail("found words were lost on shown " ls)
    }
    if ((kind, ls) in level && level[kind, ls] != where)
      fail("shown " ls " names " where " here and " level[kind, ls] " elsewhere")
    level[kind, ls] = where
    last = kind; lastLs = ls; lastMl = ml; lastBr = br; lastFound = found
    n[kind]++
  }
  END {
    printf "crash points: %d commit points of %d, %d clean quits, %s\n", n["kill"], points,
      n["quit"], bad ? "FAILED" : "progress never went back"
    exit bad
  }'
