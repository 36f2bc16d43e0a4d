#!/usr/bin/env bash
# Installs what the web build and its browser passes need, when missing: emscripten,
# Chromium, the font cutter (fonttools, with brotli for WOFF2), the sound encoder (lame),
# zopfli (the site's files compressed once at build time),
# npm; for the passes beside Chromium WebKitGTK's WebDriver (webkit2gtk-driver, which
# drives its MiniBrowser), Firefox ESR, PulseAudio (a null sink gives Firefox an audio
# device), Xvfb (both run headful) and the locale sources (locales: the WebKit pass
# generates ja_JP.UTF-8 into a folder of its own); and the npm packages of tests/web
# (playwright-core for Chromium, puppeteer-core for Firefox over WebDriver BiDi; WebKit is
# spoken to over plain HTTP). As root it runs apt-get; otherwise it prints the exact
# command and stops.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(emscripten chromium fonttools python3-brotli fonts-ipafont-gothic fontconfig lame zopfli
          webkit2gtk-driver firefox-esr pulseaudio xvfb xauth locales)
command -v npm >/dev/null 2>&1 || packages+=(npm)

"$root/tools/deps.sh" "${packages[@]}"

if [ ! -d "$root/tests/web/node_modules/playwright-core" ] || [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
  echo "Installing playwright-core and puppeteer-core for the browser passes"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
