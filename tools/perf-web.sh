#!/usr/bin/env bash
# The web build's figures: first-screen download size, start-up against a bare WebGL
# page, main-scene frame time. Builds the web version first.
#   tools/perf-web.sh [RUNS [OTHER_SITE_DIR...]]    RUNS fresh loads of each page for the start-up
#   (default 7); other builds' site folders are timed in the same rounds, for what a change gains
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
tools/web --build
node bench/web_bench.mjs build/web/site "${1:-7}" "${@:2}"
node bench/web_idle.mjs build/web/site 3 10 "${@:2}"  # the idle board against a bare page
