#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when they are missing; with
# package names, those instead (tools/web-deps.sh names the web build's).
# As root it runs apt-get; otherwise it prints the exact command and stops.
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  cmake g++ make pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev zlib1g-dev libwebp-dev
  nlohmann-json3-dev fonts-ipafont-gothic fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libtweeny-dev
  xvfb xauth desktop-file-utils appstream lintian dpkg-dev file
  clang-14 libclang-rt-14-dev
  lame
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
