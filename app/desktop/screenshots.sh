#!/usr/bin/env bash
# The pictures the AppStream file shows, taken by the game itself (--screenshot-at) in a
# window under Xvfb, each in a fresh data folder: the how-to page, which the very first
# start opens, and the board at the first start of the next day, which opens none.
#   app/desktop/screenshots.sh GAME OUT_DIR
# writes OUT_DIR/howto_en.png, main_en.png and main_ja.png, 1600x900 each (the sizes the
# AppStream file gives).
set -euo pipefail
game="$(realpath "$1")"
out="$2"
mkdir -p "$out"
out="$(realpath "$out")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shoot() {  # LANG DATE FILE: the main scene after 3 s with a fixed seed and a network
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --lang "$1" --date "$2" --seed 1 \
    --network carrier --data-dir "$work/$1" --scene MainScene --window 1600x900 --screenshot-at "3:$3" >/dev/null
}
shoot en 2026-04-01 "$out/howto_en.png"
shoot en 2026-04-02 "$out/main_en.png"
shoot ja 2026-04-01 "$work/howto_ja.png"
shoot ja 2026-04-02 "$out/main_ja.png"
