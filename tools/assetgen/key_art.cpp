// Key cursor and focus ring: a warm gold band edged in the game's navy ink, bright enough
// to find at a glance on the sky, the cars and the cream panels alike.
#include "key_art.h"

namespace assetgen {
namespace {

const Color kInk = hex(0x2b2f3a);
const Color kGold = hex(0xf6c343);
const Color kGoldLight = hex(0xffe9a3);

// A rounded frame around a car, with its ink edges inside and out and a light inner line.
Canvas keyCursor() {
    const float w = 460, h = 280, band = 26, r = 46;
    Canvas cv(static_cast<int>(w), static_cast<int>(h));
    const Sdf outer = roundRect(4, 4, w - 8, h - 8, r);
    const Sdf inner = roundRect(4 + band, 4 + band, w - 8 - 2 * band, h - 8 - 2 * band, r - band);
    cv.fill(subtract(roundRect(0, 0, w, h, r + 4), roundRect(8 + band, 8 + band, w - 16 - 2 * band,
                                                              h - 16 - 2 * band, r - band - 4)),
            withAlpha(kInk, 0.85f));
    cv.fill(subtract(outer, inner), vertical(4, kGoldLight, h - 4, kGold));
    cv.stroke(roundRect(4 + band * 0.5f, 4 + band * 0.5f, w - 8 - band, h - 8 - band, r - band * 0.5f), 3,
              hex(0xffffff, 0.7f));
    return cv;
}

// One side of the focus ring: a gold band with ink along both long edges. Stretched along
// its length only, so the edges keep their width on any control.
Canvas focusBar(bool horizontal) {
    const int length = 64, across = 24;
    Canvas cv(horizontal ? length : across, horizontal ? across : length);
    auto band = [&](float from, float width) {
        return horizontal ? roundRect(-8, from, length + 16, width, 0) : roundRect(from, -8, width, length + 16, 0);
    };
    cv.fill(band(0, 24), kInk);
    cv.fill(band(5, 14), kGold);
    cv.fill(band(10, 4), kGoldLight);
    return cv;
}

// A rounded corner of the ring: a quarter of the same band, bent around the point (cx, cy)
// of its square, so that it meets the two sides at their ends.
Canvas focusCorner(float cx, float cy) {
    const float outer = 48;
    Canvas cv(48, 48);
    auto band = [&](float from, float width) { return ring(cx, cy, outer - from - width / 2, width); };
    cv.fill(band(0, 24), kInk);
    cv.fill(band(5, 14), kGold);
    cv.fill(band(10, 4), kGoldLight);
    return cv;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> keyPictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    out.emplace_back("ui/key_cursor", keyCursor());
    out.emplace_back("ui/focus_bar_h", focusBar(true));
    out.emplace_back("ui/focus_bar_v", focusBar(false));
    out.emplace_back("ui/focus_corner_tl", focusCorner(48, 48));
    out.emplace_back("ui/focus_corner_tr", focusCorner(0, 48));
    out.emplace_back("ui/focus_corner_bl", focusCorner(48, 0));
    out.emplace_back("ui/focus_corner_br", focusCorner(0, 0));
    return out;
}

}  // namespace assetgen
