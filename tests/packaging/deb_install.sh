#!/usr/bin/env bash
# Checks the Debian package as a player meets it: lintian has nothing to say, apt installs it with
# its libraries, the installed game plays three levels from its own files (no --assets) writing
# only to the folders it is given, its manual page is found, and a purge leaves nothing of it. The
# package is purged, and any package its install pulled in, even when a step fails.
#   deb_install.sh BUILD_DIR
set -euo pipefail
build=$1
fail() {
  echo "package test: $*" >&2
  exit 1
}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

debs=("$build"/crosswheel_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "expected one crosswheel_*.deb in $build"; fi
deb=${debs[0]}

allow_root=""
[ "$(id -u)" -ne 0 ] || allow_root="--allow-root"
lint=$(lintian $allow_root --fail-on error,warning "$deb" 2>&1) || fail "lintian failed: $lint"
[ -z "$lint" ] || fail "lintian: $lint"

# A player's own copy is never touched.
if dpkg-query -W -f='${Status}' crosswheel 2>/dev/null | grep -q "ok installed"; then
  fail "crosswheel is already installed here; remove it before running this test"
fi

installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}
work=$(mktemp -d)
installed_packages >"$work/before.txt"
restore() {
  if dpkg-query -W -f='${Status}' crosswheel 2>/dev/null | grep -q "installed"; then
    $sudo apt-get purge -y -qq crosswheel >/dev/null 2>&1 || echo "package test: could not purge crosswheel" >&2
  fi
  local added
  added=$(installed_packages | comm -13 "$work/before.txt" -)
  if [ -n "$added" ]; then
    # shellcheck disable=SC2086 # one package name a word
    $sudo apt-get purge -y -qq $added >/dev/null 2>&1 || echo "package test: could not purge $added" >&2
  fi
  rm -rf "$work"
}
trap restore EXIT

# apt reads a local package as its own unprivileged user: the copy sits where that user can read.
chmod 755 "$work"
cp "$deb" "$work/"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq --no-install-recommends "$work/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  fail "apt-get install failed: $(cat "$work/install.log")"

id=io.github.crosswheel.Crosswheel
for file in /usr/games/crosswheel /usr/share/games/crosswheel/assets/level_map.json \
  /usr/share/games/crosswheel/assets/ospd.txt /usr/share/applications/$id.desktop \
  /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
  /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/doc/crosswheel/copyright; do
  [ -f "$file" ] || fail "not installed: $file"
done
for module in video text image sound net; do
  ls /usr/lib/*/crosswheel/crosswheel-$module.so >/dev/null 2>&1 || fail "not installed: the $module module"
done
page=$(man -w crosswheel) || fail "man -w finds no manual page"
[ "$page" = /usr/share/man/man6/crosswheel.6.gz ] || fail "man -w found $page"

# The player's PATH on Debian holds /usr/games. Every folder the game may write is a fresh one.
home="$work/home"
mkdir -p "$home" "$work/run"
touch "$work/started"
(
  cd "$work/run"
  env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_CACHE_HOME="$home/cache" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    crosswheel --headless --autoplay 3 --data-dir "$work/play" >"$work/out.txt" 2>"$work/err.txt"
) || fail "the installed game exited with $?: $(cat "$work/err.txt")"
if ! grep -q "^autoplay: 3 levels" "$work/out.txt" || [ "$(wc -l <"$work/out.txt")" -ne 1 ]; then
  fail "stdout is not the one closing line: $(cat "$work/out.txt")"
fi
log="$home/state/crosswheel/crosswheel.log"
grep -q "assets: installed in /usr/share/games/crosswheel/assets$" "$log" ||
  fail "the installed game did not use its installed assets: $(grep assets: "$log")"
[ -z "$(ls -A "$work/run")" ] || fail "the game wrote into its working folder: $(ls -A "$work/run")"
verify=$(dpkg --verify crosswheel) || true
[ -z "$verify" ] || fail "the installed files changed: $verify"
added=$(find /usr/games /usr/share/games/crosswheel -newer "$work/started" -print)
[ -z "$added" ] || fail "the game wrote beside its installed files: $added"

dpkg-query -L crosswheel >"$work/files.txt"
$sudo apt-get purge -y -qq crosswheel >"$work/purge.log" 2>&1 || fail "apt-get purge failed: $(cat "$work/purge.log")"
while IFS= read -r path; do
  case $path in "" | /.) continue ;; esac
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    # A folder may stay only while another package owns it.
    dpkg-query -S "$path" >/dev/null 2>&1 || fail "left behind: $path"
  elif [ -e "$path" ] || [ -L "$path" ]; then
    fail "left behind: $path"
  fi
done <"$work/files.txt"
echo "package test: lintian clean; installed, played 3 levels, purged without a trace"
