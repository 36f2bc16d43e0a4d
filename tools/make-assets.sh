#!/usr/bin/env bash
# Builds the asset generator and regenerates every picture, sound and the catalogue under assets/.
# Running it again gives byte-identical files.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/assetgen"

cmake -S "$root/tools/assetgen" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
"$build/assetgen" "$root/assets" "$@"
