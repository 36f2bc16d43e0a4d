// Interface pictures: scene backgrounds, button plates, panels, the correct and level-up marks, lock marks.
#include "ui.h"

#include <cmath>

#include "trains.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// Shared palette: soft sky, meadow greens, warm cream panels, navy ink.
const Color kInk = hex(0x2b2f3a);
const Color kCream = hex(0xfff8e8);
const Color kSkyTop = hex(0x9fd3f2);
const Color kSkyLow = hex(0xe6f4fb);
const Color kHillFar = hex(0xb9dcc0);
const Color kHillNear = hex(0x9ccf9f);
const Color kOrange = hex(0xf0582a);
const Color kGold = hex(0xf6c343);

// Region below the curve y = f(x) (screen y grows downward).
Sdf below(std::function<float(float)> f) {
    return [=](float x, float y) { return f(x) - y; };
}

Sdf cloud(float cx, float cy, float s) {
    Sdf puffs =
        unite(unite(circle(cx, cy, 40 * s), circle(cx + 45 * s, cy - 20 * s, 48 * s)), circle(cx + 95 * s, cy, 40 * s));
    return unite(puffs, roundRect(cx - 10 * s, cy, 115 * s, 40 * s, 20 * s));
}

Sdf star(float cx, float cy, int points, float outer, float inner, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = turn + i * kPi / points;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return polygon(pts);
}

// Rounded plate with a darker base edge and a top gloss: the look shared by every button.
void plate(Canvas& cv, float x, float y, float w, float h, float r, Color face) {
    cv.fill(roundRect(x, y + h * 0.08f, w, h * 0.92f, r), darken(face, 0.35f));
    cv.fill(roundRect(x, y, w, h * 0.9f, r), vertical(y, lighten(face, 0.25f), y + h * 0.9f, face));
    cv.fill(roundRect(x + r * 0.5f, y + h * 0.07f, w - r, h * 0.28f, h * 0.14f), hex(0xffffff, 0.35f));
    cv.stroke(roundRect(x, y, w, h * 0.9f, r), 3, withAlpha(darken(face, 0.45f), 0.6f));
}

void wheelMotif(Canvas& cv, float cx, float cy, float r, Color c) {
    cv.fill(ring(cx, cy, r, r * 0.16f), c);
    cv.fill(circle(cx, cy, r * 0.22f), c);
    for (int i = 0; i < 10; ++i) {
        float a = i * kPi / 5;
        cv.fill(capsule(cx, cy, cx + std::cos(a) * r * 0.9f, cy + std::sin(a) * r * 0.9f, r * 0.045f), c);
    }
}

// Full-screen pictures are laid out for a 1920x1080 screen and drawn larger by a margin
// on every side, so that wider phones (up to 2.4:1) and 4:3 tablets see more of the same
// scene where they would otherwise see black bars: 2640x1480 around the 1920x1080 middle.
struct Bleed {
    float x = 360, y = 200;
    int width() const { return 1920 + 2 * static_cast<int>(x); }
    int height() const { return 1080 + 2 * static_cast<int>(y); }
};

// A shape or paint laid out for the 1920x1080 middle, moved to where that middle stands.
Sdf moved(const Sdf& s, const Bleed& b) {
    return [=](float x, float y) { return s(x - b.x, y - b.y); };
}
Paint moved(const Paint& p, const Bleed& b) {
    return [=](float x, float y) { return p(x - b.x, y - b.y); };
}
// The whole picture, in the middle's coordinates.
Sdf everywhere(const Bleed& b) { return roundRect(-b.x - 2, -b.y - 2, 1924 + 2 * b.x, 1084 + 2 * b.y, 0); }

Canvas scenery(Color skyTop, Color skyLow, float hillScale, bool sun, const Bleed& b) {
    Canvas cv(b.width(), b.height());
    cv.fill(moved(everywhere(b), b), moved(vertical(0, skyTop, 760, skyLow), b));
    if (sun) {
        cv.fill(moved(circle(1560, 230, 150), b), hex(0xfff3c4, 0.35f));
        cv.fill(moved(circle(1560, 230, 100), b), hex(0xfff0b0));
    }
    cv.fill(moved(cloud(220, 190, 1.3f), b), hex(0xffffff, 0.8f));
    cv.fill(moved(cloud(900, 120, 1.0f), b), hex(0xffffff, 0.7f));
    cv.fill(moved(cloud(1280, 320, 0.8f), b), hex(0xffffff, 0.6f));
    // More sky to the sides: a cloud beyond each edge of the middle.
    cv.fill(moved(cloud(-260, 250, 1.0f), b), hex(0xffffff, 0.7f));
    cv.fill(moved(cloud(2010, 150, 1.1f), b), hex(0xffffff, 0.7f));
    cv.fill(moved(below([=](float x) {
                      return 700 - hillScale * (90 * std::sin(x / 260) + 60 * std::sin(x / 130 + 1.3f));
                  }),
                  b),
            kHillFar);
    cv.fill(
        moved(below([=](float x) { return 820 - hillScale * (70 * std::sin(x / 340 + 2) + 40 * std::sin(x / 170)); }),
              b),
        kHillNear);
    cv.fill(moved(below([](float x) { return 930 + 12 * std::sin(x / 400); }), b), hex(0x8cc38f));
    return cv;
}

Canvas mainBackground() {
    // Washed-out scenery: the cars are the busy part of the screen. The main scene shows
    // it a little larger than the screen, so its margin is smaller: 24.4 x 13.6 world
    // units around the 21.3 x 12 of the middle.
    const Bleed b{138, 72};
    Canvas cv = scenery(kSkyTop, kSkyLow, 0.7f, false, b);
    cv.fill(moved(everywhere(b), b), hex(0xffffff, 0.35f));
    return cv;
}

Canvas titleBackground() {
    const Bleed b;
    Canvas cv = scenery(hex(0x7cc4ef), hex(0xf3f9e6), 1.0f, true, b);
    // A track across the foreground for the title train.
    cv.fill(moved(roundRect(-b.x - 2, 968, 1924 + 2 * b.x, 14, 3), b), hex(0x8c7a66));
    for (float x = 10 - 6 * 60; x < 1920 + b.x; x += 60) cv.fill(moved(roundRect(x, 982, 30, 10, 2), b), hex(0x7a6450));
    cv.fill(moved(roundRect(-b.x - 2, 960, 1924 + 2 * b.x, 8, 3), b), hex(0x9aa3ad));
    return cv;
}

Canvas introBackground() {
    const Bleed b;
    Canvas cv(b.width(), b.height());
    cv.fill(moved(everywhere(b), b), moved(vertical(0, hex(0xfdf6e9), 1080, hex(0xf3e6cc)), b));
    // Faint diagonal stripes and a row of small wheels along the bottom.
    for (float x = -1080 - 2 * 360; x < 1920 + 360; x += 120)
        cv.fill(moved(polygon({{x - b.y, 1080 + b.y},
                               {x + 40 - b.y, 1080 + b.y},
                               {x + 1120 + b.y, -b.y},
                               {x + 1080 + b.y, -b.y}}),
                      b),
                hex(0xffffff, 0.25f));
    for (float x = 120 - 2 * 240; x < 1920 + b.x; x += 240) wheelMotif(cv, x + b.x, 1000 + b.y, 36, hex(0xe3cfa8));
    return cv;
}

// The loading screen laid out whole: a navy field (the game draws it as a tinted white
// square, see scenes/loading_panel.cpp) with a wheel above the label and a small train
// running along a line under it.
Canvas loadingScreen() {
    const Bleed b;
    Canvas cv(b.width(), b.height());
    cv.fill(moved(everywhere(b), b), hex(0x1d2a44));
    wheelMotif(cv, 960 + b.x, 380 + b.y, 90, hex(0xf6c343, 0.9f));
    Canvas train = drawIcon(catalogue()[0].trains[0]);
    cv.fill(moved(roundRect(660, 722, 600, 6, 3), b), hex(0xffffff, 0.5f));
    cv.blit(train, 810 + b.x, 640 + b.y, 300, 75);
    return cv;
}

// The drawing in the middle of the loading screen, 640x480 around its middle's (960, 504),
// with navy margins so that smooth scaling at its edges blends navy into navy. Cut at even
// pixels of the whole screen, so that once halved its pixels are those the whole screen
// halved had there; the game places it 36 pixels above the screen's middle.
Canvas loadingArt() {
    const Bleed b;
    const Canvas screen = loadingScreen();
    Canvas art(640, 480);
    art.blit(screen, -(640 + b.x), -(264 + b.y), static_cast<float>(screen.width()),
             static_cast<float>(screen.height()));
    return art;
}

Canvas titlePlate() {
    Canvas cv(1200, 360);
    // Ribbon tails behind the banner.
    for (int side = 0; side < 2; ++side) {
        float m = side == 0 ? 1 : -1, x0 = side == 0 ? 0 : 1200;
        cv.fill(polygon({{x0, 150}, {x0 + m * 170, 150}, {x0 + m * 170, 300}, {x0, 300}, {x0 + m * 60, 225}}),
                darken(kOrange, 0.15f));
    }
    cv.fill(roundRect(100, 40, 1000, 250, 60), darken(kOrange, 0.4f));
    cv.fill(roundRect(100, 26, 1000, 250, 60), vertical(26, lighten(kOrange, 0.2f), 276, kOrange));
    cv.fill(roundRect(124, 50, 952, 202, 44), kCream);
    cv.stroke(roundRect(140, 66, 920, 170, 34), 4, withAlpha(kOrange, 0.5f));
    // Rail sleepers as a border motif along the bottom edge of the cream field.
    for (float x = 190; x < 1020; x += 40) cv.fill(roundRect(x, 214, 20, 8, 3), hex(0xe4c9a0));
    for (float x : {165.0f, 1035.0f}) cv.fill(star(x, 150, 5, 22, 9, -kPi / 2), kGold);
    return cv;
}

Canvas titleTrain() {
    Canvas cv(512, 320);
    const auto cats = catalogue();
    Canvas loco = drawCar(cats[2].trains[0], 0);
    // Puffs of steam drifting back from the chimney.
    cv.fill(circle(128, 92, 20), hex(0xffffff, 0.95f));
    cv.fill(circle(166, 62, 27), hex(0xffffff, 0.9f));
    cv.fill(circle(222, 40, 24), hex(0xffffff, 0.8f));
    cv.fill(circle(274, 28, 16), hex(0xffffff, 0.7f));
    cv.blit(loco, 56, 104, 400, 200);
    return cv;
}

Canvas startButton(Color face) {
    Canvas cv(480, 160);
    plate(cv, 6, 6, 468, 148, 64, face);
    // Little wheels as a friendly badge on the left.
    wheelMotif(cv, 62, 72, 28, hex(0xffffff, 0.85f));
    return cv;
}

Canvas genericButton() {
    Canvas cv(320, 112);
    plate(cv, 4, 4, 312, 104, 40, hex(0x4aa3df));
    return cv;
}

Canvas correctMark() {
    Canvas cv(512, 512);
    cv.fill(ring(256, 256, 196, 88), hex(0xffffff, 0.85f));
    cv.fill(ring(256, 256, 196, 64), kOrange);
    cv.fill(ring(256, 256, 214, 14), hex(0xff8a5a, 0.9f));
    cv.fill(intersect(ring(256, 256, 196, 30), polygon({{0, 0}, {300, 0}, {0, 300}})), hex(0xffffff, 0.22f));
    return cv;
}

Canvas levelUpMark(Color outer, Color inner) {
    Canvas cv(512, 512);
    cv.fill(star(256, 256, 16, 250, 196, 0), darken(outer, 0.25f));
    cv.fill(star(256, 256, 16, 238, 186, 0), outer);
    cv.fill(circle(256, 256, 168), inner);
    cv.stroke(circle(256, 256, 150), 6, withAlpha(outer, 0.8f));
    for (int i = 0; i < 4; ++i) {
        float a = -kPi / 2 + (i - 1.5f) * 0.42f;
        cv.fill(star(256 + std::cos(a) * 120, 256 + std::sin(a) * 120, 5, 14, 6, -kPi / 2), hex(0xffffff));
    }
    return cv;
}

Canvas lockIcon() {
    Canvas cv(128, 128);
    Sdf shackle = intersect(ring(64, 52, 28, 12), roundRect(0, 0, 128, 56, 0));
    Sdf legs = unite(roundRect(30, 50, 12, 16, 0), roundRect(86, 50, 12, 16, 0));
    cv.fill(unite(shackle, legs), hex(0x8d96a3));
    cv.stroke(unite(shackle, legs), 2, kInk);
    Sdf body = roundRect(18, 58, 92, 62, 12);
    cv.fill(body, vertical(58, lighten(kGold, 0.2f), 120, darken(kGold, 0.1f)));
    cv.stroke(body, 3, darken(kGold, 0.55f));
    cv.fill(unite(circle(64, 82, 9), polygon({{59, 84}, {69, 84}, {72, 104}, {56, 104}})), kInk);
    return cv;
}

Canvas lockStage() {
    Canvas cv(160, 64);
    cv.fill(roundRect(2, 4, 156, 58, 29), darken(hex(0x6b7a90), 0.3f));
    cv.fill(roundRect(2, 2, 156, 56, 28), hex(0x6b7a90));
    cv.stroke(roundRect(7, 7, 146, 46, 23), 2, hex(0xffffff, 0.6f));
    return cv;
}

// A rounded cream panel with a coloured title band across the top.
Canvas bandPanel(int w, int h, Color band) {
    Canvas cv(w, h);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    cv.fill(roundRect(8, 14, W - 16, H - 18, 40), hex(0x000000, 0.18f));
    Sdf body = roundRect(6, 6, W - 12, H - 18, 40);
    cv.fill(body, kCream);
    cv.fillClipped(roundRect(0, 0, W, 110, 0), vertical(0, lighten(band, 0.2f), 110, band), body);
    cv.fillClipped(roundRect(0, 110, W, 6, 0), solid(darken(band, 0.3f)), body);
    cv.stroke(body, 5, darken(band, 0.35f));
    return cv;
}

// A rating star: pale and flat when unlit, gold with a gloss and a warm rim when lit.
Canvas ratingStar(bool lit) {
    Canvas cv(160, 160);
    const float turn = -kPi / 2;
    cv.fill(star(80, 86, 5, 74, 32, turn), hex(0x000000, 0.15f));
    if (lit) {
        cv.fill(star(80, 80, 5, 74, 32, turn), darken(kGold, 0.35f));
        cv.fill(star(80, 80, 5, 64, 27, turn), vertical(16, lighten(kGold, 0.35f), 140, darken(kGold, 0.05f)));
        cv.fill(intersect(star(80, 80, 5, 64, 27, turn), circle(64, 58, 30)), hex(0xffffff, 0.35f));
    } else {
        cv.fill(star(80, 80, 5, 74, 32, turn), hex(0xa9b1bd));
        cv.fill(star(80, 80, 5, 64, 27, turn), hex(0xe9edf2));
    }
    return cv;
}

// The star button: a round navy badge with a lit star, so it reads as "rate us".
Canvas starBadge() {
    Canvas cv(160, 160);
    cv.fill(circle(80, 86, 74), hex(0x000000, 0.2f));
    cv.fill(circle(80, 80, 74), darken(hex(0x3f86c8), 0.35f));
    cv.fill(circle(80, 78, 68), vertical(10, lighten(hex(0x3f86c8), 0.2f), 146, hex(0x3f86c8)));
    cv.blit(ratingStar(true), 26, 24, 108, 108);
    return cv;
}

// A phone in the game's colours: navy body, a small scene of sky, meadow and one train
// on its screen, laid out for the phone's own orientation.
void phone(Canvas& cv, float x, float y, float w, float h) {
    const float r = std::min(w, h) * 0.16f;
    cv.fill(roundRect(x + 4, y + 8, w, h, r), hex(0x000000, 0.25f));
    cv.fill(roundRect(x, y, w, h, r), hex(0x2f4a78));
    cv.stroke(roundRect(x, y, w, h, r), 4, kInk);
    const float m = std::min(w, h) * 0.09f;
    const float sx = x + m, sy = y + m, sw = w - 2 * m, sh = h - 2 * m;
    Sdf screen = roundRect(sx, sy, sw, sh, r * 0.4f);
    cv.fill(screen, vertical(sy, kSkyTop, sy + sh, kSkyLow));
    cv.fillClipped(below([=](float px) { return sy + sh * 0.72f - sh * 0.08f * std::sin((px - sx) / sw * kPi * 2); }),
                   solid(kHillNear), screen);
    Canvas train = drawIcon(catalogue()[0].trains[0]);
    const float tw = sw * 0.8f, th = tw / 4;
    cv.blit(train, sx + (sw - tw) / 2, sy + sh * 0.62f - th / 2, tw, th);
}

// The prompt to turn a phone held upright: the phone upright, a curved arrow turning it,
// the phone on its side.
Canvas turnPhone() {
    Canvas cv(640, 400);
    phone(cv, 40, 90, 150, 270);
    phone(cv, 330, 200, 280, 156);
    // The arrow bends over the top from the upright phone to the sideways one.
    const Color arrow = kGold;
    std::vector<Vec2> arc;
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24;
        const float a = kPi * (1.0f - t * 0.86f);
        arc.push_back({345 + std::cos(a) * 200, 170 - std::sin(a) * 130});
    }
    Sdf band = capsule(arc[0].x, arc[0].y, arc[1].x, arc[1].y, 13);
    for (size_t i = 1; i + 1 < arc.size(); ++i)
        band = unite(band, capsule(arc[i].x, arc[i].y, arc[i + 1].x, arc[i + 1].y, 13));
    cv.fill([band](float x, float y) { return band(x, y - 4); }, darken(arrow, 0.35f));
    cv.fill(band, arrow);
    const Vec2 tip = arc.back(), before = arc[arc.size() - 3];
    const float dx = tip.x - before.x, dy = tip.y - before.y, len = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / len, uy = dy / len;
    Sdf head = polygon(
        {{tip.x + ux * 34, tip.y + uy * 34}, {tip.x - uy * 30, tip.y + ux * 30}, {tip.x + uy * 30, tip.y - ux * 30}});
    cv.fill(head, arrow);
    cv.stroke(head, 3, darken(arrow, 0.35f));
    return cv;
}

// Full-screen pictures are drawn at full size and stored at half that: the game scales
// them up smoothly, and a quarter of the pixels is a quarter of the decoding and texture
// memory when a scene starts. Their soft shapes lose nothing a player could see.
Canvas halfSize(const Canvas& full) {
    Canvas half(full.width() / 2, full.height() / 2);
    half.blit(full, 0, 0, static_cast<float>(half.width()), static_cast<float>(half.height()));
    return half;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> interfacePictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    Canvas white(8, 8);
    white.clear(hex(0xffffff));
    out.emplace_back("ui/white", white);
    out.emplace_back("ui/main_bg", halfSize(mainBackground()));
    out.emplace_back("ui/title_bg", halfSize(titleBackground()));
    out.emplace_back("ui/intro_bg", halfSize(introBackground()));
    out.emplace_back("ui/loading_art", halfSize(loadingArt()));
    out.emplace_back("ui/title_plate", titlePlate());
    out.emplace_back("ui/turn_phone", turnPhone());
    out.emplace_back("ui/title_train", titleTrain());
    out.emplace_back("ui/start_btn_j", startButton(hex(0xf07a2a)));
    out.emplace_back("ui/start_btn_e", startButton(hex(0x2e9e6a)));
    out.emplace_back("ui/button", genericButton());
    out.emplace_back("ui/correct_mark", correctMark());
    out.emplace_back("ui/levelup_j", levelUpMark(kGold, hex(0xf07a2a)));
    out.emplace_back("ui/levelup_e", levelUpMark(hex(0x7fd3f0), hex(0x2f6fc0)));
    out.emplace_back("ui/lock_icon", lockIcon());
    out.emplace_back("ui/lock_stage", lockStage());
    out.emplace_back("ui/levelcap_panel", bandPanel(1000, 680, hex(0xe0533a)));
    out.emplace_back("ui/ios_notice_panel", bandPanel(900, 600, hex(0x3f86c8)));
    out.emplace_back("ui/review_panel", bandPanel(1100, 720, hex(0xf2a33a)));
    out.emplace_back("ui/star_off", ratingStar(false));
    out.emplace_back("ui/star_on", ratingStar(true));
    out.emplace_back("ui/star_btn", starBadge());
    {
        Canvas rate(420, 128);
        plate(rate, 4, 4, 412, 120, 46, kOrange);
        out.emplace_back("ui/rate_btn", rate);
    }
    // A tileable strip of track, laid under each row of cars by the scene.
    Canvas rail(256, 24);
    for (float x = 8; x < 256; x += 32) rail.fill(roundRect(x, 12, 18, 10, 2), hex(0xa08a70, 0.8f));
    rail.fill(roundRect(-4, 6, 264, 6, 2), hex(0x8d96a3));
    out.emplace_back("ui/rail", rail);
    return out;
}

}  // namespace assetgen
