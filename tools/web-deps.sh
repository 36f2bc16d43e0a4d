#!/usr/bin/env bash
# Installs what the web build and its browser pass need, when missing: emscripten,
# Chromium, the font cutter (fonttools, with brotli for WOFF2), the sound encoder (lame), npm, and the npm
# package playwright-core for tests/web. As root it runs apt-get; otherwise it prints
# the exact command and stops.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(emscripten chromium fonttools python3-brotli fonts-ipafont-gothic fontconfig lame)
command -v npm >/dev/null 2>&1 || packages+=(npm)

"$root/tools/deps.sh" "${packages[@]}"

if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  echo "Installing playwright-core for the browser pass"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
