#!/usr/bin/env bash
# The soak: one headless autoplay of LEVELS campaign levels on a fresh data folder (boosters,
# the daily puzzle, the ads; with --soak the bot also leaves levels and resumes them and replays
# finished ones from the level list). Samples the game's resident memory while it plays and
# checks that the run ends well and that memory stays flat: the resident size at the end is
# within 10% of the one once the run has settled (a fifth of the way in; the sanitizers'
# quarantine and the caches fill before that).
#
#   tools/soak.sh BINARY LEVELS [EXTRA FLAGS...]
#
# Prints one summary line: "soak: <n> levels, <s> s wall, rss start <a> MB end <b> MB peak <c>
# MB" and exits 1 when the run fails, prints anything unexpected or its memory grows.
set -euo pipefail

bin=$1 levels=$2
shift 2
root=$(mktemp -d "${TMPDIR:-/tmp}/cw-soak.XXXXXX")
trap 'rm -rf "$root"' EXIT
export XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_STATE_HOME=$root/state
export XDG_CACHE_HOME=$root/cache SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A bounded quarantine keeps use-after-free checks while letting memory settle early.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64:detect_leaks=1}

start=$(date +%s.%N)
"$bin" --headless --autoplay "$levels" --data-dir "$root/save" "$@" >"$root/out" 2>"$root/err" &
pid=$!
: >"$root/rss"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null >>"$root/rss" || true
  sleep 0.5
done
set +e
wait "$pid"
code=$?
set -e
end=$(date +%s.%N)

fail() {
  echo "soak: FAIL $*"
  sed -n '1,40p' "$root/err" >&2
  exit 1
}
[ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 3 "$root/err")"
grep -q "^autoplay: $levels levels" "$root/out" || fail "closing line: $(cat "$root/out")"
[ "$(grep -cv '^autoplay: \|^stats: ' "$root/out")" -eq 0 ] || fail "stray stdout: $(cat "$root/out")"
if grep -q "runtime error:\|AddressSanitizer\|LeakSanitizer" "$root/err"; then
  fail "sanitizer findings"
fi

samples=$(wc -l <"$root/rss")
[ "$samples" -ge 5 ] || {
  echo "soak: $levels levels, too short to measure memory ($samples samples)"
  exit 0
}
settled=$(sed -n "$((samples / 5 + 1))p" "$root/rss")
last=$(tail -n 1 "$root/rss")
peak=$(sort -n "$root/rss" | tail -n 1)
line=$(awk -v l="$levels" -v s="$start" -v e="$end" -v a="$settled" -v b="$last" -v p="$peak" \
  'BEGIN { printf "soak: %d levels, %.0f s wall, rss start %.1f MB end %.1f MB peak %.1f MB",
           l, e - s, a / 1024, b / 1024, p / 1024 }')
echo "$line, $(grep '^autoplay: ' "$root/out" | cut -d, -f2-)"
awk -v a="$settled" -v b="$last" 'BEGIN { exit !(b <= a * 1.10) }' || fail "memory grew: $line"
