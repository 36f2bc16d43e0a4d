// Decoration pictures. Japanese pictures take the warm accents of the Japanese start
// button (orange, red, gold), English ones the cool accents of the English one (green,
// blue), so a language pair tells itself apart at a glance.
#include "decor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
const Color kInk = hex(0x2b2f3a);
const Color kCream = hex(0xfff8e8);

// A string of pennants sagging between the picture's two ends. Wide enough to cross
// wider screens than 16:9 (24.4 world units, 1300 pixels) at the pennants' own spacing.
Canvas bunting(const std::vector<Color>& flags) {
    constexpr float kWidth = 1300;
    Canvas cv(static_cast<int>(kWidth), 160);
    auto sag = [](float x) { return 18 + 46 * std::sin(x / kWidth * kPi); };
    for (float x = 0; x < kWidth; x += 32) cv.fill(capsule(x, sag(x), x + 32, sag(x + 32), 2.2f), hex(0x6b5a48));
    int i = 0;
    for (float x = 26; x < kWidth - 24; x += 64, ++i) {
        const float y0 = sag(x), y1 = sag(x + 48);
        const Color c = flags[static_cast<size_t>(i) % flags.size()];
        Sdf flag = polygon({{x, y0}, {x + 48, y1}, {x + 24, (y0 + y1) / 2 + 70}});
        cv.fill(flag, c);
        cv.fillClipped(roundRect(x, std::min(y0, y1) - 4, 48, 14, 0), solid(hex(0xffffff, 0.3f)), flag);
        cv.stroke(flag, 1.5f, withAlpha(darken(c, 0.4f), 0.7f));
    }
    return cv;
}

// A low bed of leaves and round flowers along the bottom edge, as wide as the bunting.
Canvas flowerBed() {
    Canvas cv(1300, 128);
    for (float x = -20; x < 1336; x += 46)
        cv.fill(ellipse(x, 112 - 14 * std::sin(x * 0.37f), 38, 30),
                mix(hex(0x6fae6a), hex(0x8cc38f), 0.5f + 0.5f * std::sin(x)));
    cv.fill(roundRect(-4, 112, 1308, 20, 0), hex(0x6fae6a));
    const Color petals[] = {hex(0xffffff), hex(0xffd34d), hex(0xf59ab5), hex(0xffffff), hex(0xc8a2f0)};
    int i = 0;
    for (float x = 24; x < 1286; x += 58, ++i) {
        const float y = 70 + 16 * std::sin(x * 0.11f);
        cv.fill(capsule(x, y, x + 2, y + 40, 2.5f), hex(0x4f8a4c));
        for (int p = 0; p < 5; ++p) {
            const float a = p * 2 * kPi / 5;
            cv.fill(circle(x + std::cos(a) * 9, y + std::sin(a) * 9, 7.5f), petals[i % 5]);
        }
        cv.fill(circle(x, y, 5.5f), hex(0xf0a020));
    }
    return cv;
}

// A station-sign plate for the level and stage labels: cream face, coloured band below.
Canvas statusPlate(Color band) {
    Canvas cv(480, 200);
    cv.fill(roundRect(8, 14, 464, 180, 26), hex(0x000000, 0.15f));
    Sdf face = roundRect(6, 6, 468, 180, 26);
    cv.fill(face, withAlpha(kCream, 0.92f));
    cv.fillClipped(roundRect(0, 150, 480, 40, 0), solid(band), face);
    cv.fillClipped(roundRect(0, 146, 480, 5, 0), solid(darken(band, 0.3f)), face);
    cv.stroke(face, 4, withAlpha(darken(band, 0.35f), 0.8f));
    return cv;
}

Sdf starShape(float cx, float cy, int points, float outer, float inner, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = turn + i * kPi / points;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return polygon(pts);
}

// A four-pointed glint with a soft halo.
Canvas sparkle() {
    Canvas cv(128, 128);
    cv.fill(circle(64, 64, 40), hex(0xfff6c8, 0.35f));
    cv.fill(starShape(64, 64, 4, 60, 12, -kPi / 2), hex(0xfff2a8));
    cv.fill(starShape(64, 64, 4, 40, 8, -kPi / 2), hex(0xffffff));
    return cv;
}

// The compass face: a ring with ticks for the sixteen points and a red N at the top.
Canvas compassFace() {
    Canvas cv(192, 192);
    const float c = 96;
    cv.fill(circle(c, c + 4, 88), hex(0x000000, 0.18f));
    cv.fill(circle(c, c, 88), kCream);
    cv.fill(ring(c, c, 84, 8), hex(0x3f86c8));
    for (int k = 0; k < 16; ++k) {
        const float a = k * kPi / 8 - kPi / 2;
        const float r0 = k % 4 == 0 ? 56 : k % 2 == 0 ? 64 : 70;
        cv.fill(capsule(c + std::cos(a) * r0, c + std::sin(a) * r0, c + std::cos(a) * 76, c + std::sin(a) * 76,
                        k % 4 == 0 ? 3.5f : 2.0f),
                kInk);
    }
    // The letter N drawn as three strokes.
    const Color red = hex(0xd8402a);
    cv.fill(capsule(86, 22, 86, 46, 3.2f), red);
    cv.fill(capsule(106, 22, 106, 46, 3.2f), red);
    cv.fill(capsule(86, 22, 106, 46, 3.2f), red);
    return cv;
}

// The needle pointing `degrees` clockwise from the top: red tip, grey tail.
Canvas compassNeedle(float degrees) {
    Canvas cv(192, 192);
    const float c = 96, a = degrees * kPi / 180 - kPi / 2;
    const float dx = std::cos(a), dy = std::sin(a), px = -dy, py = dx;
    auto at = [&](float along, float side) { return Vec2{c + dx * along + px * side, c + dy * along + py * side}; };
    cv.fill(polygon({at(58, 0), at(0, 11), at(0, -11)}), hex(0xd8402a));
    cv.fill(polygon({at(-44, 0), at(0, -11), at(0, 11)}), hex(0x8d96a3));
    cv.fill(circle(c, c, 9), kInk);
    cv.fill(circle(c, c, 4), hex(0xffffff));
    return cv;
}

// Wide soft bands are stored at three quarters of the size they are drawn at: the game
// scales them up smoothly, and the file is much smaller.
Canvas threeQuarters(const Canvas& full) {
    Canvas small(full.width() * 3 / 4, full.height() * 3 / 4);
    small.blit(full, 0, 0, static_cast<float>(small.width()), static_cast<float>(small.height()));
    return small;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> decorPictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    out.emplace_back("ui/bunting_j",
                     threeQuarters(bunting({hex(0xf0582a), hex(0xf6c343), hex(0xe0334a), hex(0xfff8e8)})));
    out.emplace_back("ui/bunting_e",
                     threeQuarters(bunting({hex(0x2e9e6a), hex(0x3f86c8), hex(0xf6c343), hex(0xfff8e8)})));
    out.emplace_back("ui/flower_bed", threeQuarters(flowerBed()));
    out.emplace_back("ui/status_plate_j", statusPlate(hex(0xf07a2a)));
    out.emplace_back("ui/status_plate_e", statusPlate(hex(0x2e9e6a)));
    out.emplace_back("ui/sparkle", sparkle());
    out.emplace_back("ui/compass_face", compassFace());
    // Needle k points at the compass point k x 22.5 degrees (0 = north).
    for (int k = 0; k < 16; ++k) {
        char id[32];
        std::snprintf(id, sizeof id, "ui/compass_needle_%02d", k);
        out.emplace_back(id, compassNeedle(k * 22.5f));
    }
    return out;
}

}  // namespace assetgen
