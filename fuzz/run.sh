#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for SECONDS (default 60),
# growing a working corpus there from the seeds in fuzz/corpus/. Prints one line per target
# with its executions; stops with the fault and its input when a target finds one.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# A new build folder uses Ninja when it is there; an existing one keeps its generator.
generator=()
[ ! -f build-fuzz/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S fuzz -B build-fuzz "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
mkdir -p build-fuzz
if ! cmake --build build-fuzz -j "$jobs" >build-fuzz/build.log 2>&1; then
  echo "the fuzz targets did not build (build-fuzz/build.log):"
  grep -E "error|undefined reference" build-fuzz/build.log | head -n 20
  exit 1
fi
for target in level_file catalogue word_list settings stored_values save_file; do
  work=build-fuzz/corpus/$target
  log=build-fuzz/$target.log
  mkdir -p "$work"
  if ! build-fuzz/fuzz_$target -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/crash-$target-" \
      "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz_$target found a fault (input saved as build-fuzz/crash-$target-*):"
    tail -n 40 "$log"
    exit 1
  fi
  runs=$(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz_$target: $runs runs in $seconds s"
done
