#!/bin/sh
# Installs the build under a temporary DESTDIR and plays three levels with the staged game,
# from outside the build tree: it must find its installed assets by itself, print only its
# closing line and exit 0. The staged desktop files must pass their validators.
#   staged_install.sh BUILD_DIR APP_ID
set -eu
build=$1
id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
  echo "staged install: $*" >&2
  exit 1
}

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr --strip >"$stage/install.log" ||
  fail "cmake --install failed: $(cat "$stage/install.log")"
usr="$stage/root/usr"
for file in bin/crosswheel share/crosswheel/assets/level_map.json share/crosswheel/assets/ospd.txt \
  share/crosswheel/assets/answer_words.txt \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man6/crosswheel.6 \
  share/doc/crosswheel/wordnet-license.txt; do
  [ -f "$usr/$file" ] || fail "missing $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "missing the $size px icon"
done
[ ! -e "$usr/share/crosswheel/assets/art_manifest.txt" ] || fail "build bookkeeping installed"
if readelf -S "$usr/bin/crosswheel" | grep -q '\.symtab'; then fail "binary not stripped"; fi
# libav, SDL_ttf, SDL_image, SDL_mixer and libcurl come in only with their modules, where the installed game looks
# for them.
for module in video text image sound net; do
  [ -n "$(find "$usr" -path "*/lib*/crosswheel/crosswheel-$module.so")" ] ||
    fail "missing the $module module"
done
if readelf -d "$usr/bin/crosswheel" | grep -qE 'libav|SDL2_(ttf|image|mixer)|fontconfig|libcurl'; then
  fail "the game links a module's library itself"
fi
desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$stage/validate.log" ||
  fail "$(cat "$stage/validate.log")"

export XDG_CONFIG_HOME="$stage/config" XDG_DATA_HOME="$stage/data" XDG_STATE_HOME="$stage/state"
export XDG_CACHE_HOME="$stage/cache" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$stage"
"$usr/bin/crosswheel" --headless --autoplay 3 --data-dir "$stage/play" >"$stage/out.txt" ||
  fail "the staged game exited with $?"
[ "$(wc -l <"$stage/out.txt")" -eq 1 ] || fail "stdout is not one closing line: $(cat "$stage/out.txt")"
grep -q "assets: installed in $usr/share/crosswheel/assets" "$stage/state/crosswheel/crosswheel.log" ||
  fail "the staged game did not use its installed assets: $(grep assets: "$stage/state/crosswheel/crosswheel.log")"
