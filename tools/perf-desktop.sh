#!/usr/bin/env bash
# Start-up, memory and frame-time figures of the windowed game (not a test).
# Start-up: from launching the process to its first presented frame, and to the end of
# the process, for the game (TP_BENCH_FIRST_FRAME=1 makes it print that moment and quit)
# and for startup_floor, a bare SDL program opening the same window with the same font;
# the two run in turn, median of RUNS runs each.
# Peak memory: each program's own peak resident size at its first frame.
# Frames: bench/desktop_frames, the main scene idle and through a clear, with vsync (as
# played), without it (what a frame costs, the software rasteriser included, paced to
# 60 a second) and without it back to back (the drawing work alone); then the board
# idle and with the how-to page open, with the whole process's processor time.
# Other builds of the game (say the package's, with Debian's hardening flags) are timed
# in the same rounds, each against the same floor, and only for the start-up figures.
# Runs under xvfb-run when there is no display.
#   tools/perf-desktop.sh [RUNS [OTHER_GAME...]]
# TP_PERF_STARTUP_ONLY=1 stops after the start-up figures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-7}"
others=("${@:2}")

if [ -z "${DISPLAY:-}" ] && [ -z "${TP_PERF_INNER:-}" ]; then
  exec env TP_PERF_INNER=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

tools/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target trainpuzzle startup_floor desktop_frames >/dev/null
export SDL_AUDIODRIVER=dummy
font="$(fc-match -f '%{file}' IPAPGothic)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# One run: prints "first_frame_us whole_process_us peak_kb".
measure() {
  local t0 out t2
  t0=$(date +%s%N)
  out="$("$@")"
  t2=$(date +%s%N)
  local t1 kb
  t1=$(awk '/^first-frame-ns/ {print $2}' <<<"$out")
  kb=$(awk '/^peak-rss-kb/ {print $2}' <<<"$out")
  echo "$(( (t1 - t0) / 1000 ))" "$(( (t2 - t0) / 1000 ))" "$kb"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# The game opens at the floor's 1280x720 (at a first start it would size itself to the screen).
floor_t=(); floor_w=(); floor_m=(); game_t=(); game_w=(); game_m=()
declare -A other_t=() other_w=() other_m=()
for _ in $(seq "$runs"); do
  read -r t w m < <(measure env TP_BENCH_FIRST_FRAME=1 build/release/bench/startup_floor "$font")
  floor_t+=("$t"); floor_w+=("$w"); floor_m+=("$m")
  read -r t w m < <(measure env TP_BENCH_FIRST_FRAME=1 build/release/trainpuzzle --data-dir "$data" --seed 1 --window 1280x720)
  game_t+=("$t"); game_w+=("$w"); game_m+=("$m")
  for k in "${!others[@]}"; do
    read -r t w m < <(measure env TP_BENCH_FIRST_FRAME=1 "${others[$k]}" --data-dir "$data" --seed 1 --window 1280x720)
    other_t[$k]+="$t "; other_w[$k]+="$w "; other_m[$k]+="$m "
  done
done

ms() { awk "BEGIN{printf \"%.1f\", $1/1000}"; }
ratio() { awk "BEGIN{printf \"%.2f\", $1/$2}"; }
ft=$(printf '%s\n' "${floor_t[@]}" | median); gt=$(printf '%s\n' "${game_t[@]}" | median)
fw=$(printf '%s\n' "${floor_w[@]}" | median); gw=$(printf '%s\n' "${game_w[@]}" | median)
fm=$(printf '%s\n' "${floor_m[@]}" | median); gm=$(printf '%s\n' "${game_m[@]}" | median)
echo "start-up to first frame (median of $runs): floor $(ms "$ft") ms, game $(ms "$gt") ms," \
     "ratio $(ratio "$gt" "$ft") (target <= 1.1)"
echo "whole process, start to exit after the first frame: floor $(ms "$fw") ms, game $(ms "$gw") ms," \
     "ratio $(ratio "$gw" "$fw") (target <= 1.15)"
echo "peak memory: floor $fm KB, game $gm KB, ratio $(awk "BEGIN{printf \"%.3f\", $gm/$fm}") (target <= 1.05)"
for k in "${!others[@]}"; do
  ot=$(tr ' ' '\n' <<<"${other_t[$k]}" | grep . | median); ow=$(tr ' ' '\n' <<<"${other_w[$k]}" | grep . | median)
  om=$(tr ' ' '\n' <<<"${other_m[$k]}" | grep . | median)
  echo "${others[$k]}: first frame $(ms "$ot") ms (ratio $(ratio "$ot" "$ft")), whole process $(ms "$ow") ms" \
       "(ratio $(ratio "$ow" "$fw")), peak memory $om KB (ratio $(awk "BEGIN{printf \"%.3f\", $om/$fm}"))"
done
[ -z "${TP_PERF_STARTUP_ONLY:-}" ] || exit 0
build/release/bench/desktop_frames
build/release/bench/desktop_frames --no-vsync
build/release/bench/desktop_frames --no-vsync --unpaced
build/release/bench/desktop_frames --no-vsync --howto
