#!/usr/bin/env bash
# The layer rules of the source tree, checked on every test run: a layer includes only what
# lies below it. Prints each include that breaks a rule and fails when there is one.
#   engine/            nothing of the game
#   content/           engine only
#   framework/         engine and content only (the game's subclasses of it live in game/)
#   sdk/               engine only
#   daily/             engine and content only (the day clock and the daily rules)
#   definitions/       engine only (word definitions)
#   board/             never the screens, the scene builders or the bot
#   tools/             never the board, the screens, the scene builders or the bot
#   SDL headers        only in the engine's SDL back-end (engine/sdl/) and video player
#                      (engine/video/); everything else reaches the platform through
#                      engine/platform.h
#   emscripten headers only in the engine's web back-end (engine/web/)
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root" || exit 2

failed=0
# forbid DIR PATTERN WHY [EXCLUDE_DIR]: no file under DIR may include a path matching PATTERN.
forbid() {
  local dir=$1 pattern=$2 why=$3 exclude=${4:-}
  [ -d "$dir" ] || return 0
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)/" "$dir" |
    { if [ -n "$exclude" ]; then grep -v "^$exclude/"; else cat; fi; })
  if [ -n "$hits" ]; then
    echo "$dir: $why"
    echo "$hits" | sed 's/^/  /'
    failed=1
  fi
}

game='content|board|ui|scene|bot|game|daily|framework|sdk'
forbid src/engine "$game" "the engine includes nothing of the game"
forbid src/content 'board|ui|scene|bot|game|daily|framework|sdk' "content includes only the engine"
forbid src/sdk 'content|board|ui|scene|bot|game|daily|framework' "the SDK stand-ins include only the engine"
forbid src/framework 'board|ui|scene|bot|game|daily' \
  "the framework's base classes include nothing of the game"
forbid src/definitions 'content|board|ui|scene|bot|game|daily|framework|sdk' "definitions include only the engine"
forbid src/daily 'board|ui|scene|bot|game|framework|sdk' "the daily rules include only engine and content"
forbid src/board 'ui|scene|bot' "the board never includes the screens, scenes or the bot"
forbid tools 'board|ui|scene|bot|game|daily' "the tools never include the board or the screens"

# The platform's libraries (SDL, SDL_ttf, SDL_image, SDL_mixer) belong to the back-end alone.
sdl=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL' src |
  grep -vE '^src/engine/(sdl|video)/')
if [ -n "$sdl" ]; then
  echo "src: only the SDL back-end (src/engine/sdl/) and the video player include SDL headers"
  echo "$sdl" | sed 's/^/  /'
  failed=1
fi
# Nor does a header outside the back-end name one of their types (comments aside).
types=$(grep -rnE --include='*.h' '\b(SDL|Mix|TTF|IMG)_[A-Za-z]' src | grep -vE '^src/engine/(sdl|video)/' |
  grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
if [ -n "$types" ]; then
  echo "src: only the SDL back-end's headers name SDL types"
  echo "$types" | sed 's/^/  /'
  failed=1
fi

# The browser's APIs belong to the web back-end alone.
web=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]emscripten' src tools |
  grep -vE '^src/engine/web/')
if [ -n "$web" ]; then
  echo "src, tools: only the web back-end (src/engine/web/) includes emscripten headers"
  echo "$web" | sed 's/^/  /'
  failed=1
fi

[ "$failed" -eq 0 ] && echo "layers: every include follows the rules"
exit "$failed"
