#!/usr/bin/env bash
# The install into a staging prefix, as a package would lay it out: every file where
# Debian expects it, the menu entry and the AppStream file valid (when the validators
# are installed: desktop-file-utils, appstream), and the staged game running from
# another folder with no option naming its assets, headless and, with a display, in a
# window. That it reads the staged assets and not the source tree's is shown by a
# setting changed in the staged copy only.
#   tests/install/staged_install.sh BUILD_DIR
set -euo pipefail
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
fail() { echo "staged install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$stage/usr" >/dev/null
id=jp.example.topiro.trainpuzzle
game="$stage/usr/games/trainpuzzle"
assets="$stage/usr/share/games/trainpuzzle/assets"
[ -x "$game" ] || fail "no executable at usr/games/trainpuzzle"
for f in "$assets/settings.json" "$assets/catalogue.json" "$assets/pictures/ui/main_bg.png" \
         "$assets/sounds/pop.wav" "$assets/icon/trainpuzzle_64.png" \
         "$stage/usr/share/applications/$id.desktop" "$stage/usr/share/metainfo/$id.metainfo.xml"; do
  [ -s "$f" ] || fail "missing ${f#"$stage"/}"
done
for size in 16 32 48 64 128 256; do
  icon="$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$icon" ] || fail "missing the ${size}x${size} icon"
  # The PNG's own width and height (bytes 16 to 23 of the file) match the folder's name.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$stage/usr/share/applications/$id.desktop" || fail "the menu entry does not validate"
else
  echo "staged install: desktop-file-validate not installed (desktop-file-utils); menu entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "the AppStream file does not validate: $(appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/$id.metainfo.xml")"
else
  echo "staged install: appstreamcli not installed (appstream); AppStream file not validated"
fi

# Only the staged copy answers every ad request with no fill.
sed -i 's/"ads_fill": true/"ads_fill": false/' "$assets/settings.json"
grep -q '"ads_fill": false' "$assets/settings.json" || fail "could not change the staged settings"
mkdir -p "$stage/elsewhere"
cd "$stage/elsewhere"
out="$(printf 'frames 8\n' | "$game" --headless --seed 1 --lang en --date 2026-04-01 --data-dir data \
         --scene MainScene --script -)" || fail "the staged game did not run headless"
grep -q '^0.000 scene: MainScene$' <<<"$out" || fail "the staged game did not start the main scene: $out"
grep -q 'banner failed .*: No fill\.' <<<"$out" || fail "the staged game did not read the staged assets: $out"

if [ -n "${DISPLAY:-}" ]; then
  out="$(SDL_AUDIODRIVER=dummy "$game" --data-dir data --lang ja --scene MainScene --screenshot-at 0.5:shot.png)" ||
    fail "the staged game did not run in a window"
  [ "$out" = "screenshot: shot.png" ] || fail "the window printed more than its screenshot: $out"
  [ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG screenshot from the window"
fi
echo "staged install: ok"
