#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when missing, and any
# further ones named as arguments (the package build's tools).
set -euo pipefail
packages=(
  build-essential cmake pkg-config ccache ninja-build lld
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev
  libfontconfig-dev fonts-dejavu-core
  libsqlite3-dev sqlite3 libcurl4-openssl-dev
  libsimdjson-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libpugixml-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  scowl wordnet-base desktop-file-utils appstream man-db python3
  clang libclang-rt-14-dev
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
