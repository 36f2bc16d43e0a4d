#!/usr/bin/env bash
# The web build's figures: first-screen download size, start-up against a bare WebGL
# page, main-scene frame time. Builds the web version first.
#   tools/perf-web.sh [RUNS]    RUNS fresh loads of each page for the start-up (default 7)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
tools/web --build
exec node bench/web_bench.mjs build/web/site "${1:-7}"
