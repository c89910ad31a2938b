#!/usr/bin/env bash
# Measures the game's performance figures on a built Release tree and prints them:
#   idle      CPU of the game in a window with nothing moving (main screen, a level waiting for
#             input, the level list, the settings popup) over 20 s beside a loop that only
#             clears and presents at 60 Hz, and whether any frame was drawn in those 20 s
#   anim      CPU of the game in a window while only small animations move (the daily gift
#             popup's boxes, the tutorial hand)
#   frames    the longest frame (--stats max) from start to the first level and while the
#             level list opens for the first time, with the shipped catalogue and one ten times
#             its size; then the same with SDL's OpenGL renderer (Mesa's llvmpipe without a GPU)
#             beside the 33 ms target
#   start     headless start to exit beside an SDL program that starts and stops the dummy
#             driver, and the libraries each maps
#   sound     sound made on the main thread before the first frame (benchmark, and calls to the
#             synthesizer on the main thread with a device and with the silent backend)
#   frame     headless frame cost, shipped and 10x catalogue (benchmark)
#   stat      file status calls and directory listings at a headless start
#   store     bytes written to the data folder (the store and the analytics queue) and store
#             transactions over a 1000-level headless autoplay
#   levelgen  the whole catalogue on 1 and on 8 threads, and that both outputs are the same
#   load      catalogue and word list load beside a plain read of the same files (benchmark),
#             and the ratio of the two medians
#
#   tools/perf_table.sh [-b BUILD] [-n RUNS] [-s SHOTS] [ROW...]
#
# BUILD (build) is a Release build folder; RUNS (5) runs of each measurement, printed as
# "median (min-max)"; SHOTS keeps a picture of the screen at the end of each window sample.
# Windows run under their own Xvfb with SDL's software renderer and SDL's dummy sound device;
# every game run gets fresh data and XDG folders. Rows default to all of them (about 15
# minutes with 5 runs). The machine's load average is printed at the start and the end.
# Needs the Debian packages xvfb, xdotool, x11-apps (xwd), strace, gdb, g++, libsdl2-dev and
# python3.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=$repo/build runs=5 shots=
while getopts b:n:s: opt; do
  case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    n) runs=$OPTARG ;;
    s) mkdir -p "$OPTARG" && shots=$(cd "$OPTARG" && pwd) ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
rows=("$@")
[ ${#rows[@]} -gt 0 ] || rows=(idle anim frames start sound frame stat store levelgen load)

game=$build/crosswheel
[ -x "$game" ] || { echo "perf_table: no game at $game (make build)" >&2; exit 2; }
for tool in Xvfb xdotool xwd strace gdb g++ sdl2-config python3; do
  command -v "$tool" >/dev/null || { echo "perf_table: needs $tool" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/cw-perf.XXXXXX")
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
summarise() { python3 "$here/perf/summarise.py" "$@"; }
median() { summarise median "$@"; }
say() { printf '%s\n' "$*"; }
ticks=$(getconf CLK_TCK)

# Every game run: its own XDG folders, so nothing of the user's is read or written.
game_env() {
  local root=$1
  mkdir -p "$root"
  export XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_STATE_HOME=$root/state
  export XDG_CACHE_HOME=$root/cache
}

# A data folder whose player has accepted the privacy notice and nothing more (the next start
# goes to the first level, its tutorial hand tracing a word), one five levels on with today's
# daily gift still to pick (the next start opens the daily gift popup, its boxes shaking) and
# the same with the gift claimed (the next start rests on the main screen).
prepare() {
  [ -d "$work/fresh" ] && return
  game_env "$work/prep"
  SDL_VIDEODRIVER=dummy "$game" --headless --autoplay 0 --data-dir "$work/fresh" >/dev/null
  SDL_VIDEODRIVER=dummy "$game" --headless --autoplay 5 --data-dir "$work/main" >/dev/null
  cp -a "$work/main" "$work/gift"
  SDL_VIDEODRIVER=dummy "$game" --headless --autoplay 0 --show levels --data-dir "$work/main" \
    >/dev/null
}

# A copy of a prepared data folder for one run.
copy_of() {
  local from=$1 to
  to=$(mktemp -d "$work/run.XXXXXX")
  cp -a "$work/$from/." "$to/"
  printf '%s\n' "$to"
}

start_xvfb() {
  [ -n "$xvfb_pid" ] && return
  local fifo=$work/display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  xvfb_pid=$!
  local display
  read -r display <"$fifo"
  export DISPLAY=:$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
}

ten_times() {
  [ -d "$work/cat10" ] || python3 "$here/perf/make_catalogue.py" "$repo/assets" "$work/cat10" 10
  printf '%s\n' "$work/cat10"
}

now() { date +%s.%N; }
# Sleeps until SECONDS after the time FROM (as `now` prints it).
sleep_until() {
  local wait
  wait=$(awk -v from="$1" -v at="$2" -v now="$(now)" 'BEGIN { w = from + at - now; print (w > 0 ? w : 0) }')
  sleep "$wait"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The window of process $1 (waits for it to show).
window_of() { timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -n 1; }

shot() {
  [ -n "$shots" ] || return 0
  local geometry x y
  geometry=$(xdotool getwindowgeometry "$1" | awk '/Position/ { print $2 }')
  x=${geometry%,*} y=${geometry#*,}
  xwd -root -silent | python3 "$here/perf/xwd_to_png.py" "$shots/$2.png" "$x" "$y" 540 960
}

# Runs the game in a window on a copy of data folder $1, clicks $2 ("X Y", or "-") at 4 s and
# prints "<CPU % over seconds FROM-TO> <--stats max ms> <frames a second> <frames drawn> <time
# of the last drawn frame, s>"; the rest are game flags.
window_run() {
  local data=$1 click=$2 from=$3 to=$4 name=$5
  shift 5
  local dir start pid win a b
  dir=$(copy_of "$data")
  game_env "$dir/xdg"
  start=$(now)
  "$game" --data-dir "$dir" --stats --quit-after $((to + 2)) "$@" >"$dir/out" 2>"$dir/err" &
  pid=$!
  win=$(window_of "$pid")
  if [ "$click" != - ]; then
    sleep_until "$start" 4
    # shellcheck disable=SC2086  # "X Y"
    xdotool mousemove --window "$win" $click click 1
  fi
  sleep_until "$start" "$from"
  a=$(cpu_ticks "$pid")
  sleep_until "$start" "$to"
  b=$(cpu_ticks "$pid")
  shot "$win" "$name"
  wait "$pid" || { echo "perf_table: game failed: $(tail -n 3 "$dir/err")" >&2; return 1; }
  awk -v a="$a" -v b="$b" -v t="$ticks" -v s=$((to - from)) 'BEGIN { printf "%.2f ", (b - a) * 100 / t / s }'
  sed -n 's/^stats: frames \([0-9]*\), drawn \([0-9]*\) (last at \([0-9.]*\) s),.* max \([0-9.]*\) ms.*/\4 \1 \2 \3/p' \
    "$dir/out" | awk -v s=$((to + 2)) '{ printf "%s %.0f %s %s\n", $1, $2 / s, $3, $4 }'
  rm -rf "$dir"
}

row_idle() {
  start_xvfb
  prepare
  # shellcheck disable=SC2046  # the flags are words
  g++ -O2 -std=c++20 "$here/perf/clear_present.cpp" -o "$work/clear_present" \
    $(sdl2-config --cflags --libs)
  local floor=() rate=() i start pid a b
  for ((i = 0; i < runs; i++)); do
    start=$(now)
    "$work/clear_present" 540 960 16 >"$work/floor.out" &
    pid=$!
    sleep_until "$start" 8
    a=$(cpu_ticks "$pid")
    sleep_until "$start" 14
    b=$(cpu_ticks "$pid")
    wait "$pid"
    floor+=("$(awk -v a="$a" -v b="$b" -v t="$ticks" 'BEGIN { printf "%.2f", (b - a) * 100 / t / 6 }')")
    rate+=("$(awk '{ printf "%.0f", $2 / 16 }' "$work/floor.out")")
  done
  say "idle CPU, clear-and-present floor: $(median "${floor[@]}") % of a core ($(median "${rate[@]}") frames a second)"
  local scene click cpu max c m f n l last late
  for scene in main:- level:"270 590" levels:"94 46" settings:"38 46"; do
    click=${scene#*:}
    cpu=() max=() rate=() last=() late=0
    for ((i = 0; i < runs; i++)); do
      read -r c m f n l < <(window_run main "$click" 8 28 "idle-${scene%%:*}-$i")
      cpu+=("$c") max+=("$m") rate+=("$f") last+=("$l")
      awk -v l="$l" 'BEGIN { exit !(l >= 8) }' && late=$((late + 1))
    done
    say "idle CPU, ${scene%%:*}: $(median "${cpu[@]}") % of a core (seconds 8-28; $(median "${rate[@]}") frames a second over the run; longest frame $(median "${max[@]}") ms)"
    say "  frames drawn over seconds 8-28 of the still ${scene%%:*}: $([ "$late" = 0 ] && echo 0 || echo "some, in $late of $runs runs") (the last one drawn at $(median "${last[@]}") s)"
  done
}

# The median of RUNS window runs' longest frames, on data folder $1 with click $2 (screenshots
# named $3-<run>); the rest are game flags.
longest_frame() {
  local data=$1 click=$2 name=$3 i max=()
  shift 3
  for ((i = 0; i < runs; i++)); do
    max+=("$(window_run "$data" "$click" 8 9 "$name-$i" "$@" | cut -d' ' -f2)")
  done
  median "${max[@]}"
}

row_frames() {
  start_xvfb
  prepare
  local cat10 label assets
  cat10=$(ten_times)
  for label in shipped 10x; do
    assets=()
    [ "$label" = shipped ] || assets=(--assets "$cat10")
    say "longest frame, start to the first level, $label catalogue: $(longest_frame fresh - "first-level-$label" "${assets[@]}") ms"
    say "longest frame, start and the level list's first opening, $label catalogue: $(longest_frame main "94 46" "level-list-$label" "${assets[@]}") ms"
    say "longest frame, start to the main screen (no click), $label catalogue: $(longest_frame main - "main-$label" "${assets[@]}") ms"
  done
  # The GPU path: OpenGL under the same Xvfb (llvmpipe compiles its shaders on first use).
  say "longest frame, OpenGL, start to the first level: $(SDL_RENDER_DRIVER=opengl longest_frame fresh - first-level-gl) ms (target 33)"
  say "longest frame, OpenGL, start and the level list's first opening: $(SDL_RENDER_DRIVER=opengl longest_frame main "94 46" level-list-gl) ms (target 33)"
}

row_anim() {
  start_xvfb
  prepare
  local scene cpu rate drawn c m f n l i
  for scene in "gift:the daily gift popup (its boxes shaking)" "fresh:the first level (the tutorial hand tracing)"; do
    cpu=() rate=() drawn=()
    for ((i = 0; i < runs; i++)); do
      read -r c m f n l < <(window_run "${scene%%:*}" - 8 18 "anim-${scene%%:*}-$i")
      cpu+=("$c") rate+=("$f") drawn+=("$(awk -v n="$n" 'BEGIN { printf "%.0f", n / 20 }')")
    done
    say "small animations, ${scene#*:}: $(median "${cpu[@]}") % of a core (target 5; seconds 8-18, 540x960; $(median "${rate[@]}") frames a second, $(median "${drawn[@]}") of them drawn)"
  done
}

# Milliseconds of one run of the command.
run_ms() {
  local from
  from=$(date +%s%N)
  "$@" >/dev/null 2>&1
  echo $((($(date +%s%N) - from) / 1000))
}

row_start() {
  prepare
  # shellcheck disable=SC2046  # the flags are words
  g++ -O2 "$here/perf/sdl_start_stop.cpp" -o "$work/sdl_start_stop" $(sdl2-config --cflags --libs)
  local dir i floor=() game_ms=()
  dir=$(copy_of main)
  game_env "$dir/xdg"
  for ((i = 0; i < runs * 2; i++)); do
    floor+=("$(SDL_VIDEODRIVER=dummy run_ms "$work/sdl_start_stop")")
    game_ms+=("$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run_ms "$game" --headless --quit-after 0 --data-dir "$dir")")
  done
  local a b
  a=$(summarise median "${game_ms[@]}" | cut -d' ' -f1)
  b=$(summarise median "${floor[@]}" | cut -d' ' -f1)
  say "headless start to exit: $(summarise median "${game_ms[@]}") us; SDL dummy start and stop: $(summarise median "${floor[@]}") us ($(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", a / b }')x, target 2x)"
  say "  libraries mapped at start: $(ldd "$game" | wc -l) (the floor: $(ldd "$work/sdl_start_stop" | wc -l))"
  rm -rf "$dir"
}

# Google Benchmark program $1, RUNS repetitions: "name median min max unit" lines.
bench() {
  "$build/bench/$1" --benchmark_repetitions="$runs" --benchmark_out="$work/$1.json" \
    --benchmark_out_format=json "${@:2}" >/dev/null 2>&1
  summarise bench "$work/$1.json"
}

# Says each result of Google Benchmark program $2 as "LABEL (name): median (min-max) unit".
say_bench() {
  local label=$1 program=$2 line
  while read -r line; do
    # shellcheck disable=SC2086
    set -- $line
    say "$label ($1): $(median "$2" "$3" "$4") $5"
  done < <(bench "$program")
}

# Calls to the synthesizer in a run of the game: "main <calls> <ms> all <calls> <ms>".
synth_calls() {
  gdb -q -batch -x "$here/perf/synth_time.py" --args "$game" "$@" 2>/dev/null |
    sed -n 's/^synth //p'
}

row_sound() {
  say_bench "sound set-up on the main thread, speaker format" sound_start
  prepare
  local dir
  dir=$(copy_of main)
  game_env "$dir/xdg"
  say "synthesizer calls, headless start and one level (silent backend): $(SDL_VIDEODRIVER=dummy synth_calls --headless --autoplay 1 --data-dir "$dir")"
  dir=$(copy_of main)
  game_env "$dir/xdg"
  say "  the same calls timed on a trivial function, for gdb's own cost: $(SDL_VIDEODRIVER=dummy SYNTH_NAMES=engine::semitonesUp synth_calls --headless --autoplay 1 --data-dir "$dir")"
  start_xvfb
  dir=$(copy_of main)
  game_env "$dir/xdg"
  say "synthesizer calls, 6 s in a window with a sound device: $(synth_calls --quit-after 6 --data-dir "$dir")"
}

row_frame() {
  say_bench "headless frame" frame_catalogue
}

row_stat() {
  local dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  game_env "$dir/xdg"
  # %%stat: every stat-like call (this glibc's stat() is newfstatat, outside strace's %stat).
  SDL_VIDEODRIVER=dummy strace -f -c -o "$dir/count" -e trace=%%stat,access,faccessat,faccessat2 \
    "$game" --headless --autoplay 0 --data-dir "$dir/data" >/dev/null
  read -r calls errors < <(summarise stat "$dir/count")
  say "file status calls at a headless start: $calls ($errors failed):"
  sed -n '3,/^---/p' "$dir/count" | sed '$d; s/^/  /'
  say "  of them on an open file (fstatat with an empty name): $(SDL_VIDEODRIVER=dummy strace -f -o /dev/stdout -e trace=newfstatat "$game" --headless --autoplay 0 --data-dir "$dir/data2" 2>/dev/null | grep -c 'AT_EMPTY_PATH')"
  rm -rf "$dir"
  dir=$(mktemp -d "$work/run.XXXXXX")
  game_env "$dir/xdg"
  SDL_VIDEODRIVER=dummy strace -f -y -o "$dir/trace" -e trace=getdents64 \
    "$game" --headless --autoplay 0 --data-dir "$dir/data" >/dev/null
  say "directory listings at a headless start (times listed, folder):"
  summarise listings "$dir/trace" | sed "s|$repo/||; s|$dir/||; s/^/  /"
  rm -rf "$dir"
}

row_store() {
  local dir levels=1000 file bytes commits total=0 all=0
  dir=$(mktemp -d "$work/run.XXXXXX")
  game_env "$dir/xdg"
  # One trace file a thread (-ff), so no call is split across lines.
  SDL_VIDEODRIVER=dummy strace -ff -y -s 32 -xx -o "$dir/trace" \
    -e trace=write,pwrite64,writev,pwritev,fsync,fdatasync \
    "$game" --headless --autoplay "$levels" --data-dir "$dir/data" >/dev/null
  while read -r file bytes commits; do
    say "writes to the data folder over --autoplay $levels: ${file#"$dir/data/"}: $bytes bytes, $commits transactions"
    total=$((total + bytes)) all=$((all + commits))
  done < <(summarise store "$dir/data" "$dir"/trace.*)
  say "bytes written to the data folder per level: $((total / levels)) (target 16384), $(awk -v c="$all" -v l="$levels" 'BEGIN { printf "%.2f", c / l }') store transactions"
  say "store file after the run: $(stat -c %s "$dir/data/prefs.sqlite3") bytes (folder: $(cd "$dir/data" && printf '%s ' *))"
  rm -rf "$dir"
}

row_levelgen() {
  local threads i start one=() eight=()
  for ((i = 0; i < runs; i++)); do
    for threads in 1 8; do
      rm -rf "$work/gen$threads"
      start=$(now)
      "$build/levelgen" --out "$work/gen$threads" --threads "$threads" >/dev/null
      if [ "$threads" = 1 ]; then
        one+=("$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')")
      else
        eight+=("$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')")
      fi
    done
  done
  local same=identical
  diff -r -q "$work/gen1" "$work/gen8" >/dev/null || same=DIFFERENT
  say "levelgen, 1 thread: $(median "${one[@]}") s; 8 threads: $(median "${eight[@]}") s; outputs $same"
  say "levelgen speed-up of the medians: $(python3 -c 'import statistics,sys; a=sys.argv[1].split(); b=sys.argv[2].split(); print(f"{statistics.median(map(float,a))/statistics.median(map(float,b)):.2f}x")' "${one[*]}" "${eight[*]}")"
}

row_load() {
  local line plain=0 load=0 start=0
  while read -r line; do
    # shellcheck disable=SC2086
    set -- $line
    say "content load ($1): $(median "$2" "$3" "$4") $5"
    [ "$1" = BM_PlainReadOfTheSameFiles ] && plain=$2
    [ "$1" = BM_LoadCatalogueAndWordList ] && load=$2
    [ "$1" = BM_LoadCatalogueAndWordListWithoutTeardown ] && start=$2
  done < <(bench content_load)
  ratio() { awk -v a="$1" -v b="$plain" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }'; }
  # The game loads the content once and keeps it for the whole run, so the start's figure is
  # the load without freeing the previous round's tree; the other counts that freeing too.
  say "content load, catalogue and word list against a plain read of the same files: $(ratio "$start") as a start loads them (target 1.5x); $(ratio "$load") with the previous tree freed in each round"
}

say "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
for row in "${rows[@]}"; do
  case $row in
    idle | anim | frames | start | sound | frame | stat | store | levelgen | load) "row_$row" ;;
    *) echo "perf_table: unknown row $row" >&2 && exit 2 ;;
  esac
done
say "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
