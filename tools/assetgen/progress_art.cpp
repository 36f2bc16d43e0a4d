// The stage buttons show their stage as a big numeral and, below it, one little car for
// every car that stage shuffles (stage k shuffles k + 1): reached ones on a blue plate,
// the chosen one on a gold plate with a dark numeral and a closed padlock, locked ones
// grey with the numeral faded under a padlock. Numerals are drawn from rounded strokes,
// so no font is needed and they stay crisp at phone size.
#include "progress_art.h"

#include <array>

namespace assetgen {
namespace {

const Color kInk = hex(0x2b2f3a);
const Color kCream = hex(0xfff8e8);
const Color kGold = hex(0xf6c343);
const Color kBlue = hex(0x4aa3df);
const Color kGrey = hex(0xa9b0ba);
const Color kRed = hex(0xe0533a);

// The same rounded plate with base edge and gloss as every other button of the game.
void plate(Canvas& cv, float x, float y, float w, float h, float r, Color face) {
    cv.fill(roundRect(x, y + h * 0.08f, w, h * 0.92f, r), darken(face, 0.35f));
    cv.fill(roundRect(x, y, w, h * 0.9f, r), vertical(y, lighten(face, 0.25f), y + h * 0.9f, face));
    cv.fill(roundRect(x + r * 0.5f, y + h * 0.07f, w - r, h * 0.28f, h * 0.14f), hex(0xffffff, 0.35f));
    cv.stroke(roundRect(x, y, w, h * 0.9f, r), 3, withAlpha(darken(face, 0.45f), 0.6f));
}

// A numeral 0-9 in a w x h box from rounded strokes (segments a-g of a seven-segment
// digit, with the ends rounded so it reads as handwriting rather than a clock).
Sdf numeral(int digit, float x, float y, float w, float h, float stroke) {
    // Segment bits: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
    static constexpr std::array<unsigned, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const float l = x + stroke / 2, r = x + w - stroke / 2, t = y + stroke / 2, b = y + h - stroke / 2;
    const float m = (t + b) / 2;
    const std::array<std::array<float, 4>, 7> seg = {
        {{l, t, r, t}, {r, t, r, m}, {r, m, r, b}, {l, b, r, b}, {l, m, l, b}, {l, t, l, m}, {l, m, r, m}}};
    Sdf shape = [](float, float) { return 1e9f; };
    for (int s = 0; s < 7; ++s)
        if (kSegments[digit] & (1u << s))
            shape = unite(shape, capsule(seg[s][0], seg[s][1], seg[s][2], seg[s][3], stroke / 2));
    if (digit == 1) shape = unite(shape, capsule(r, t, r - w * 0.45f, t + h * 0.18f, stroke / 2));  // the flag of a 1
    return shape;
}

// A padlock, closed or open, in a box of size s at (x, y).
void padlock(Canvas& cv, float x, float y, float s, bool closed, Color body, Color ink) {
    const float bw = s * 0.72f, bh = s * 0.5f, bx = x + (s - bw) / 2, by = y + s * 0.46f;
    const float cx = x + s / 2, cy = y + s * 0.38f, rr = s * 0.22f;
    Sdf arc = intersect(ring(cx, cy, rr, s * 0.09f), roundRect(x - s, y - s, 3 * s, cy - y + s, 0));
    Sdf left = roundRect(cx - rr - s * 0.045f, cy, s * 0.09f, by - cy + 2, 0);
    Sdf right = roundRect(cx + rr - s * 0.045f, cy, s * 0.09f, by - cy + 2, 0);
    Sdf shackle = unite(arc, unite(left, right));
    if (!closed) {
        // Lifted and swung open: the shackle stands higher and its left leg is free.
        const float lift = s * 0.16f;
        arc = intersect(ring(cx, cy - lift, rr, s * 0.09f), roundRect(x - s, y - s, 3 * s, cy - lift - y + s, 0));
        right = roundRect(cx + rr - s * 0.045f, cy - lift, s * 0.09f, by - cy + lift + 2, 0);
        left = roundRect(cx - rr - s * 0.045f, cy - lift, s * 0.09f, s * 0.1f, 0);
        shackle = unite(arc, unite(left, right));
    }
    cv.fill(shackle, hex(0x8d96a3));
    cv.stroke(shackle, s * 0.02f, ink);
    Sdf box = roundRect(bx, by, bw, bh, s * 0.09f);
    cv.fill(box, vertical(by, lighten(body, 0.2f), by + bh, darken(body, 0.1f)));
    cv.stroke(box, s * 0.03f, darken(body, 0.55f));
    cv.fill(unite(circle(cx, by + bh * 0.4f, s * 0.07f), polygon({{cx - s * 0.04f, by + bh * 0.42f},
                                                                  {cx + s * 0.04f, by + bh * 0.42f},
                                                                  {cx + s * 0.06f, by + bh * 0.8f},
                                                                  {cx - s * 0.06f, by + bh * 0.8f}})),
            ink);
}

enum class StageLook { Reached, Chosen, Locked };

Canvas stageButton(int stage, StageLook look) {
    Canvas cv(168, 168);
    const Color face = look == StageLook::Reached ? kBlue : look == StageLook::Chosen ? kGold : kGrey;
    if (look == StageLook::Chosen) cv.fill(roundRect(0, 0, 168, 168, 40), hex(0xfff0b0, 0.9f));  // a warm halo
    plate(cv, 8, 8, 152, 152, 34, face);
    const Color ink = look == StageLook::Reached  ? hex(0xffffff)
                      : look == StageLook::Chosen ? kInk
                                                  : hex(0xffffff, 0.55f);
    cv.fill(numeral(stage, 58, 26, 52, 76, 15), ink);
    // One little car per shuffled car, in a row (two rows from six on).
    const int cars = stage + 1;
    const int perRow = cars > 5 ? (cars + 1) / 2 : cars;
    for (int i = 0; i < cars; ++i) {
        const int row = i / perRow, col = i % perRow;
        const int inRow = row == 0 ? perRow : cars - perRow;
        const float step = 20, x0 = 84 - inRow * step / 2;
        const float cx = x0 + col * step, cy = (cars > 5 ? 110 : 118) + row * 16;
        cv.fill(roundRect(cx + 2, cy, 16, 10, 3), withAlpha(ink, look == StageLook::Locked ? 0.45f : 0.9f));
    }
    if (look == StageLook::Locked) padlock(cv, 96, 92, 60, true, hex(0xd6dbe1), kInk);
    if (look == StageLook::Chosen) padlock(cv, 112, 6, 50, true, kGold, kInk);
    return cv;
}

// The lock toggle: an open padlock on a green plate while the count follows the level,
// a closed one on an orange plate while it is fixed. The Japanese and English pictures
// share the shape and differ in their plate, as the game's other pairs do.
Canvas lockToggle(bool fixed, bool japanese) {
    Canvas cv(200, 200);
    const Color face = fixed ? (japanese ? hex(0xf07a2a) : hex(0xe0533a)) : (japanese ? hex(0x3fae7a) : hex(0x2e9e6a));
    plate(cv, 10, 10, 180, 180, 48, face);
    padlock(cv, 40, 24, 120, fixed, fixed ? kGold : hex(0xeef2f5), kInk);
    return cv;
}

// The strip behind the stage buttons: a track on sleepers, so the buttons stand like a
// train of eight cars.
Canvas stageRail() {
    Canvas cv(1024, 48);
    for (float x = 10; x < 1024; x += 36) cv.fill(roundRect(x, 18, 20, 22, 3), hex(0xa08a70, 0.8f));
    cv.fill(roundRect(0, 16, 1024, 7, 3), hex(0x8d96a3));
    cv.fill(roundRect(0, 32, 1024, 7, 3), hex(0x8d96a3));
    return cv;
}

// The confirmation's panel: cream with a red band, the colour of a warning.
Canvas confirmPanel() {
    const float W = 860, H = 520;
    Canvas cv(860, 520);
    cv.fill(roundRect(8, 14, W - 16, H - 18, 40), hex(0x000000, 0.18f));
    Sdf body = roundRect(6, 6, W - 12, H - 18, 40);
    cv.fill(body, kCream);
    cv.fillClipped(roundRect(0, 0, W, 110, 0), vertical(0, lighten(kRed, 0.2f), 110, kRed), body);
    cv.fillClipped(roundRect(0, 110, W, 6, 0), solid(darken(kRed, 0.3f)), body);
    cv.stroke(body, 5, darken(kRed, 0.35f));
    // A round warning sign in the band's left corner.
    cv.fill(circle(70, 58, 34), hex(0xffffff));
    cv.fill(capsule(70, 40, 70, 62, 6), kRed);
    cv.fill(circle(70, 76, 6), kRed);
    return cv;
}

Canvas redButton() {
    Canvas cv(320, 112);
    plate(cv, 4, 4, 312, 104, 40, kRed);
    return cv;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> progressPictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    for (int k = 1; k <= 8; ++k) {
        const std::string id = "ui/stage_" + std::to_string(k);
        out.emplace_back(id + "_on", stageButton(k, StageLook::Reached));
        out.emplace_back(id + "_chosen", stageButton(k, StageLook::Chosen));
        out.emplace_back(id + "_locked", stageButton(k, StageLook::Locked));
    }
    out.emplace_back("ui/lock_toggle_free_j", lockToggle(false, true));
    out.emplace_back("ui/lock_toggle_free_e", lockToggle(false, false));
    out.emplace_back("ui/lock_toggle_fixed_j", lockToggle(true, true));
    out.emplace_back("ui/lock_toggle_fixed_e", lockToggle(true, false));
    out.emplace_back("ui/stage_rail", stageRail());
    out.emplace_back("ui/reset_panel", confirmPanel());
    out.emplace_back("ui/button_red", redButton());
    return out;
}

}  // namespace assetgen
