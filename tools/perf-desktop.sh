#!/usr/bin/env bash
# Start-up, memory and frame-time figures of the windowed game (not a test).
# Start-up: from launching the process to its first presented frame, and to the end of
# the process, for the game (TP_BENCH_FIRST_FRAME=1 makes it print that moment and quit)
# and for startup_floor, a bare SDL program opening the same window with the same font;
# they run in turn, RUNS runs each; the medians and minimums, with the ratios to the
# floor's. The floor leaves as the game does, by _exit, so the whole process compares like
# with like. Other builds of the game given after RUNS run in the same rounds (each with
# its own assets), to measure what a change gains against the build without it.
# Peak memory: each program's own peak resident size at its first frame.
# Frames: bench/desktop_frames, the main scene idle and through a clear, with vsync (as
# played), without it (what a frame costs, the software rasteriser included, paced to
# 60 a second) and without it back to back (the drawing work alone); then the board
# idle and with the how-to page open, with the whole process's processor time.
# Idle: the main scene left alone for IDLE_SECONDS (10) as played (frames that show
# nothing new are not painted) against bench/quad_floor, a bare window presenting one
# quad every vsync, in turn, IDLE_ROUNDS (3) times: the whole process's processor time
# (every thread, the rasteriser's too), medians and their ratio (target <= 0.5), and the
# frames presented idle (target 0); then the title scene (its button bobs) and a car
# dragged, as played and painting every frame as before, for the frame rate and the
# processor time side by side.
# Runs under xvfb-run when there is no display.
#   tools/perf-desktop.sh [RUNS [OTHER_TRAINPUZZLE...]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-7}"

if [ -z "${DISPLAY:-}" ] && [ -z "${TP_PERF_INNER:-}" ]; then
  exec env TP_PERF_INNER=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

tools/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target trainpuzzle startup_floor quad_floor desktop_frames >/dev/null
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
minimum() { sort -n | head -1; }

games=(build/release/trainpuzzle "${@:2}")
declare -A first whole peak
for _ in $(seq "$runs"); do
  read -r t w m < <(measure env TP_BENCH_FIRST_FRAME=1 build/release/bench/startup_floor "$font")
  first[floor]+="$t "; whole[floor]+="$w "; peak[floor]+="$m "
  for g in "${games[@]}"; do
    # At the floor's 1280x720: at a first start the game would size itself to the screen.
    read -r t w m < <(measure env TP_BENCH_FIRST_FRAME=1 "$g" --data-dir "$data" --seed 1 --window 1280x720)
    first[$g]+="$t "; whole[$g]+="$w "; peak[$g]+="$m "
  done
done

ms() { awk "BEGIN{printf \"%.1f\", $1/1000}"; }
ratio() { awk "BEGIN{printf \"%.3f\", $1/$2}"; }
of() { tr ' ' '\n' <<<"$1" | grep . | "$2"; }
echo "start-up of the windowed game against the floor, $runs runs each in turn (the machine's other load falls on all):"
ff=$(of "${first[floor]}" median); fw=$(of "${whole[floor]}" median); fm=$(of "${peak[floor]}" median)
ffl=$(of "${first[floor]}" minimum); fwl=$(of "${whole[floor]}" minimum)
echo "  floor: first frame median $(ms "$ff") ms (minimum $(ms "$ffl")), whole process median $(ms "$fw") ms (minimum $(ms "$fwl")), peak memory $fm KB"
for g in "${games[@]}"; do
  gf=$(of "${first[$g]}" median); gw=$(of "${whole[$g]}" median); gm=$(of "${peak[$g]}" median)
  gfl=$(of "${first[$g]}" minimum); gwl=$(of "${whole[$g]}" minimum)
  echo "  $g:"
  echo "    first frame $(ms "$gf") ms, median $(ratio "$gf" "$ff") x, minimum $(ratio "$gfl" "$ffl") x the floor (target <= 1.1)"
  echo "    whole process $(ms "$gw") ms, median $(ratio "$gw" "$fw") x, minimum $(ratio "$gwl" "$fwl") x (target <= 1.15)"
  echo "    peak memory at the first frame $gm KB, $(ratio "$gm" "$fm") x (target <= 1.05)"
  echo "    (runs, first frame ms: $(for t in ${first[$g]}; do printf '%s ' "$(ms "$t")"; done))"
done
echo "  (left out: the floor decodes no picture and runs no scene; Xvfb, software rendering)"
[ "${TP_PERF_STARTUP_ONLY:-}" ] && exit 0
build/release/bench/desktop_frames
build/release/bench/desktop_frames --no-vsync
build/release/bench/desktop_frames --no-vsync --unpaced
build/release/bench/desktop_frames --no-vsync --howto

# The idle board against the bare window, in turn.
idle_s="${IDLE_SECONDS:-10}"
field() { awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}'; }
floor_cpu=(); idle_cpu=(); idle_presented=()
for _ in $(seq "${IDLE_ROUNDS:-3}"); do
  out="$(build/release/bench/quad_floor "$idle_s")"
  floor_cpu+=("$(field cpu-seconds <<<"$out")")
  floor_line="$out"
  out="$(build/release/bench/desktop_frames --stretch idle "$idle_s")"
  idle_cpu+=("$(field cpu-seconds <<<"$out")")
  idle_presented+=("$(field presented <<<"$out")")
done
fc=$(printf '%s\n' "${floor_cpu[@]}" | median); ic=$(printf '%s\n' "${idle_cpu[@]}" | median)
echo "bare window ($floor_line)"
echo "idle main scene, ${idle_s} s: processor ${ic} s against the bare window's ${fc} s (medians of" \
     "${floor_cpu[*]} / ${idle_cpu[*]}), ratio $(ratio "$ic" "$fc") (target <= 0.5);" \
     "frames presented: ${idle_presented[*]} (target 0)"
for kind in title drag; do
  build/release/bench/desktop_frames --stretch "$kind" "$idle_s"
  echo "  painting every frame, as before:"
  build/release/bench/desktop_frames --stretch "$kind" "$idle_s" --paint-all
done
