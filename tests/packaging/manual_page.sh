#!/bin/sh
# The manual page must format without a warning from man (as lintian checks it) and name every
# flag that the game's --help lists, so a new flag cannot go undocumented.
#   manual_page.sh GAME MANUAL_PAGE
set -eu
game=$1
page=$2
fail() {
  echo "manual page: $*" >&2
  exit 1
}

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
  fail "man could not format $page: $warnings"
[ -z "$warnings" ] || fail "$warnings"

flags=$("$game" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
[ -n "$flags" ] || fail "no flags in the --help text"
for flag in $flags; do
  # roff writes a minus sign as \-.
  escaped=$(printf '%s' "$flag" | sed 's/-/\\\\-/g')
  grep -q "^\.BI\{0,1\} $escaped\( \|$\)" "$page" || fail "$flag is not documented"
done
