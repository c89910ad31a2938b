#!/usr/bin/env bash
# Runs a set of ctest tests again and again while busy loops hold the cores, and counts how
# often each run passed: a test that depends on how fast the machine is shows up here.
#
#   tools/busy_ctest.sh [-n RUNS] [-b BUSY_LOOPS] [-j CTEST_JOBS] [-d BUILD_DIR] (-L LABEL | -R PATTERN)
#
# RUNS defaults to 100, BUSY_LOOPS to one per core, CTEST_JOBS to 1, BUILD_DIR to build-test.
# Prints one line per failed run (its failing tests) and a last line
# "busy_ctest: P passed, F failed of N runs under B busy loops"; exits 1 when any run failed.
set -u

runs=100
busy=$(nproc)
jobs=1
build=build-test
select=()
usage() {
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
while getopts "n:b:j:d:L:R:h" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    b) busy=$OPTARG ;;
    j) jobs=$OPTARG ;;
    d) build=$OPTARG ;;
    L) select+=(-L "$OPTARG") ;;
    R) select+=(-R "$OPTARG") ;;
    *) usage ;;
  esac
done
[[ ${#select[@]} -gt 0 ]] || usage
[[ $runs =~ ^[0-9]+$ && $busy =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ ]] || usage
[[ -d $build ]] || { echo "busy_ctest: no build folder $build" >&2; exit 2; }

loops=()
stop_loops() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${loops[@]}"; do wait "$pid" 2>/dev/null; done
}
trap stop_loops EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < busy; ++i)); do
  bash -c 'while :; do :; done' &
  loops+=($!)
done

log=$(mktemp)
passed=0
failed=0
for ((run = 1; run <= runs; ++run)); do
  if (cd "$build" && ctest "${select[@]}" -j "$jobs" --timeout 600) >"$log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "run $run failed: $(grep -E '^\s+[0-9]+ - ' "$log" | sed -E 's/^\s+[0-9]+ - //' | tr '\n' ' ')"
  fi
done
rm -f "$log"
echo "busy_ctest: $passed passed, $failed failed of $runs runs under $busy busy loops"
[[ $failed -eq 0 ]]
