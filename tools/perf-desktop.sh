#!/usr/bin/env bash
# Start-up, memory and frame-time figures of the windowed game (not a test).
# Start-up: from launching the process to its first presented frame, for the game
# (TP_BENCH_FIRST_FRAME=1 makes it print that moment and quit) and for startup_floor,
# a bare SDL program opening the same window with the same font; median of RUNS runs.
# Peak memory: each program's own peak resident size at that moment.
# Frames: bench/desktop_frames, the main scene idle and through a clear, with vsync (as
# played), without it (what a frame costs, the software rasteriser included, paced to
# 60 a second) and without it back to back (the drawing work alone).
# Runs under xvfb-run when there is no display.
#   tools/perf-desktop.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-7}"

if [ -z "${DISPLAY:-}" ] && [ -z "${TP_PERF_INNER:-}" ]; then
  exec env TP_PERF_INNER=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

tools/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target trainpuzzle startup_floor desktop_frames >/dev/null
export SDL_AUDIODRIVER=dummy
font="$(fc-match -f '%{file}' IPAPGothic)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# One run: prints "startup_ms peak_kb".
measure() {
  local t0 out
  t0=$(date +%s%N)
  out="$("$@")"
  local t1 kb
  t1=$(awk '/^first-frame-ns/ {print $2}' <<<"$out")
  kb=$(awk '/^peak-rss-kb/ {print $2}' <<<"$out")
  echo "$(( (t1 - t0) / 1000 ))" "$kb"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

floor_t=(); floor_m=(); game_t=(); game_m=()
for _ in $(seq "$runs"); do
  read -r t m < <(measure env TP_BENCH_FIRST_FRAME=1 build/release/bench/startup_floor "$font")
  floor_t+=("$t"); floor_m+=("$m")
  read -r t m < <(measure env TP_BENCH_FIRST_FRAME=1 build/release/trainpuzzle --data-dir "$data" --seed 1)
  game_t+=("$t"); game_m+=("$m")
done

ft=$(printf '%s\n' "${floor_t[@]}" | median); gt=$(printf '%s\n' "${game_t[@]}" | median)
fm=$(printf '%s\n' "${floor_m[@]}" | median); gm=$(printf '%s\n' "${game_m[@]}" | median)
echo "start-up to first frame (median of $runs): floor $(awk "BEGIN{printf \"%.1f\", $ft/1000}") ms," \
     "game $(awk "BEGIN{printf \"%.1f\", $gt/1000}") ms, ratio $(awk "BEGIN{printf \"%.2f\", $gt/$ft}") (target <= 1.5)"
echo "peak memory: floor $fm KB, game $gm KB, ratio $(awk "BEGIN{printf \"%.2f\", $gm/$fm}") (target <= 2)"
build/release/bench/desktop_frames
build/release/bench/desktop_frames --no-vsync
build/release/bench/desktop_frames --no-vsync --unpaced
