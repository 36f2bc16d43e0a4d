// Menu and pop-up pictures, in the look of the other interface pictures: glossy plates
// with a darker base edge, cream panels with a coloured title band, navy ink. Symbols are
// drawn from shapes (no lettering), so one picture serves both languages.
#include "menus_art.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
const Color kInk = hex(0x2b2f3a);
const Color kCream = hex(0xfff8e8);

// The shared plate look: darker base edge, vertical shade, top gloss, soft outline.
void plate(Canvas& cv, float x, float y, float w, float h, float r, Color face) {
    cv.fill(roundRect(x, y + h * 0.08f, w, h * 0.92f, r), darken(face, 0.35f));
    cv.fill(roundRect(x, y, w, h * 0.9f, r), vertical(y, lighten(face, 0.25f), y + h * 0.9f, face));
    cv.fill(roundRect(x + r * 0.5f, y + h * 0.07f, w - r, h * 0.28f, h * 0.14f), hex(0xffffff, 0.35f));
    cv.stroke(roundRect(x, y, w, h * 0.9f, r), 3, withAlpha(darken(face, 0.45f), 0.6f));
}

// A round top-bar button with a white symbol drawn by `symbol` in a 120x120 frame.
Canvas roundButton(Color face, const std::function<void(Canvas&)>& symbol) {
    Canvas cv(120, 120);
    plate(cv, 6, 6, 108, 112, 54, face);
    symbol(cv);
    return cv;
}

void gear(Canvas& cv) {
    std::vector<Vec2> teeth;
    const float cx = 60, cy = 56;
    for (int i = 0; i < 32; ++i) {
        const float a = i * kPi / 16;
        const float r = (i / 2) % 2 == 0 ? 36 : 27;
        teeth.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    cv.fill(subtract(polygon(teeth), circle(cx, cy, 11)), hex(0xffffff));
}

void questionMark(Canvas& cv) {
    Sdf hook = intersect(ring(60, 42, 17, 7), unite(roundRect(0, 0, 120, 42, 0), roundRect(60, 0, 60, 120, 0)));
    cv.fill(unite(hook, capsule(69, 56, 60, 66, 7)), hex(0xffffff));
    cv.fill(capsule(60, 66, 60, 72, 7), hex(0xffffff));
    cv.fill(circle(60, 90, 8), hex(0xffffff));
}

void exclamation(Canvas& cv) {
    cv.fill(capsule(60, 28, 60, 70, 8), hex(0xffffff));
    cv.fill(circle(60, 90, 8), hex(0xffffff));
}

// A cream panel with a coloured band across the top and a soft drop shadow.
Canvas bandPanel(int w, int h, Color band, float bandHeight = 110) {
    Canvas cv(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    cv.fill(roundRect(8, 14, W - 16, H - 18, 40), hex(0x000000, 0.18f));
    Sdf body = roundRect(6, 6, W - 12, H - 18, 40);
    cv.fill(body, kCream);
    cv.fillClipped(roundRect(0, 0, W, bandHeight, 0), vertical(0, lighten(band, 0.2f), bandHeight, band), body);
    cv.fillClipped(roundRect(0, bandHeight, W, 6, 0), solid(darken(band, 0.3f)), body);
    cv.stroke(body, 5, darken(band, 0.35f));
    return cv;
}

// A wide entry button of a menu.
Canvas entryButton(Color face) {
    Canvas cv(560, 104);
    plate(cv, 4, 4, 552, 96, 40, face);
    return cv;
}

Canvas closeMark() {
    Canvas cv(96, 96);
    plate(cv, 4, 4, 88, 92, 44, hex(0xe0533a));
    cv.fill(unite(capsule(32, 28, 64, 60, 7), capsule(64, 28, 32, 60, 7)), hex(0xffffff));
    return cv;
}

// A pale rounded field that groups a section of a panel.
Canvas sectionField(int w, int h) {
    Canvas cv(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    Sdf field = roundRect(3, 3, W - 6, H - 6, 28);
    cv.fill(field, hex(0xf2e6cc));
    cv.stroke(field, 3, hex(0xd9c39a));
    return cv;
}

// The how-to picture: a train's icon, then its three cars with the middle two trading
// places along a curved double arrow.
Canvas howtoArt() {
    Canvas cv(720, 180);
    const Color body[3] = {hex(0xf0582a), hex(0x4aa3df), hex(0x2e9e6a)};
    cv.fill(roundRect(20, 70, 150, 44, 14), hex(0x8d96a3));
    for (int i = 0; i < 3; ++i) cv.fill(roundRect(26 + i * 48.0f, 76, 44, 32, 8), body[i]);
    cv.fill(polygon({{196, 80}, {226, 92}, {196, 104}}), kInk);
    const int order[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const float x = 260 + i * 150.0f;
        cv.fill(roundRect(x, 74, 136, 76, 16), darken(body[order[i]], 0.3f));
        cv.fill(roundRect(x, 70, 136, 72, 16), body[order[i]]);
        cv.fill(roundRect(x + 14, 84, 40, 26, 6), hex(0xffffff, 0.8f));
        cv.fill(roundRect(x + 76, 84, 40, 26, 6), hex(0xffffff, 0.8f));
        cv.fill(circle(x + 30, 150, 12), kInk);
        cv.fill(circle(x + 106, 150, 12), kInk);
    }
    // The swap: an arc over cars 2 and 3 with heads at both ends.
    Sdf arc = intersect(ring(553, 88, 75, 6), roundRect(460, 0, 190, 58, 0));
    cv.fill(arc, kInk);
    cv.fill(polygon({{466, 52}, {492, 52}, {480, 70}}), kInk);
    cv.fill(polygon({{640, 52}, {614, 52}, {626, 70}}), kInk);
    return cv;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> menuPictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    out.emplace_back("ui/settings_btn", roundButton(hex(0x3f86c8), gear));
    out.emplace_back("ui/howto_btn", roundButton(hex(0x2e9e6a), questionMark));
    out.emplace_back("ui/notice_btn", roundButton(hex(0xf0a02a), exclamation));
    out.emplace_back("ui/howto_panel", bandPanel(1400, 860, hex(0x2e9e6a)));
    out.emplace_back("ui/howto_art", howtoArt());
    out.emplace_back("ui/menu_panel", bandPanel(1640, 880, hex(0x3f86c8)));
    out.emplace_back("ui/menu_panel_title", bandPanel(900, 640, hex(0x3f86c8)));
    out.emplace_back("ui/notice_panel", bandPanel(460, 420, hex(0xf0a02a), 80));
    out.emplace_back("ui/menu_entry", entryButton(hex(0x4aa3df)));
    out.emplace_back("ui/menu_entry_off", entryButton(hex(0xa7b0bd)));
    out.emplace_back("ui/close_mark", closeMark());
    out.emplace_back("ui/menu_section", sectionField(760, 700));
    return out;
}

}  // namespace assetgen
