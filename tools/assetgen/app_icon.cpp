// The game's icon: the steam locomotive of the title on its rail, under the game's soft
// sky, on a rounded badge with the buttons' darker base edge. Drawn once large and
// scaled down, so every size shows the same picture; the small sizes keep the badge and
// the dark engine, which read even at 16 pixels. The web app's icons are the same
// picture (web_icons.cpp).
#include "app_icon.h"

#include "trains.h"

namespace assetgen {

Canvas iconArt(IconShape shape) {
    const float s = 1024;
    Canvas cv(1024, 1024);
    const bool badge = shape == IconShape::Badge;
    // A square filled to its edges for the platforms that cut their own shape; its
    // picture shrinks into the middle circle that every mask keeps.
    const float k = shape == IconShape::Maskable ? 0.74f : 1.0f;
    const auto at = [s, k](float v) { return k == 1.0f ? s * v : s * (0.5f + (v - 0.5f) * k); };
    const float m = badge ? s * 0.04f : -2, r = badge ? s * 0.2f : 0, base = badge ? s * 0.03f : 0;
    // Base edge, sky, meadow and the rail, each clipped to the badge.
    const Sdf face = roundRect(m, m, s - 2 * m, s - 2 * m - base, r);
    if (badge) cv.fill(roundRect(m, m + base, s - 2 * m, s - 2 * m - base, r), hex(0x2f6fa0));
    cv.fill(face, vertical(m, hex(0x9fd3f2), s * 0.7f, hex(0xe6f4fb)));
    cv.fillClipped(circle(s * 0.2f, at(1.28f), s * 0.62f), solid(hex(0xb9dcc0)), face);
    cv.fillClipped(circle(s * 0.86f, at(1.34f), s * 0.66f), solid(hex(0x9ccf9f)), face);
    cv.fillClipped(roundRect(0, at(0.745f), s, s * 0.035f * k, 4), solid(hex(0x8d96a3)), face);
    for (float x = m; x < s - m; x += s * 0.09f * k)
        cv.fillClipped(roundRect(x, at(0.775f), s * 0.05f * k, s * 0.03f * k, 4), solid(hex(0xa08a70)), face);
    // The sun and a puff of steam.
    cv.fill(circle(at(0.8f), at(0.2f), s * 0.08f * k), hex(0xf6c343));
    cv.fill(circle(at(0.3f), at(0.22f), s * 0.07f * k), hex(0xffffff, 0.95f));
    cv.fill(circle(at(0.4f), at(0.16f), s * 0.09f * k), hex(0xffffff, 0.9f));
    // The locomotive, its wheels on the rail (the car picture is 2:1 with its wheels low).
    const Canvas loco = drawCar(catalogue()[2].trains[0], 0);
    cv.blit(loco, at(0.06f), at(0.345f), s * 0.88f * k, s * 0.44f * k);
    if (badge) cv.stroke(face, s * 0.012f, withAlpha(hex(0x1d4a70), 0.6f));
    return cv;
}

std::vector<std::pair<int, Canvas>> appIcons() {
    const Canvas big = iconArt(IconShape::Badge);
    std::vector<std::pair<int, Canvas>> out;
    for (int size : kIconSizes) {
        Canvas cv(size, size);
        cv.blit(big, 0, 0, static_cast<float>(size), static_cast<float>(size));
        out.emplace_back(size, std::move(cv));
    }
    return out;
}

}  // namespace assetgen
