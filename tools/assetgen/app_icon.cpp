// The game's icon: the steam locomotive of the title on its rail, under the game's soft
// sky, on a rounded badge with the buttons' darker base edge. Drawn once large and
// scaled down, so every size shows the same picture; the small sizes keep the badge and
// the dark engine, which read even at 16 pixels.
#include "app_icon.h"

#include "trains.h"

namespace assetgen {
namespace {

Canvas badge() {
    const float s = 1024;
    Canvas cv(1024, 1024);
    const float m = s * 0.04f, r = s * 0.2f;
    // Base edge, sky, meadow and the rail, each clipped to the badge.
    const Sdf face = roundRect(m, m, s - 2 * m, s - 2 * m - s * 0.03f, r);
    cv.fill(roundRect(m, m + s * 0.03f, s - 2 * m, s - 2 * m - s * 0.03f, r), hex(0x2f6fa0));
    cv.fill(face, vertical(m, hex(0x9fd3f2), s * 0.7f, hex(0xe6f4fb)));
    cv.fillClipped(circle(s * 0.2f, s * 1.28f, s * 0.62f), solid(hex(0xb9dcc0)), face);
    cv.fillClipped(circle(s * 0.86f, s * 1.34f, s * 0.66f), solid(hex(0x9ccf9f)), face);
    cv.fillClipped(roundRect(0, s * 0.745f, s, s * 0.035f, 4), solid(hex(0x8d96a3)), face);
    for (float x = m; x < s - m; x += s * 0.09f)
        cv.fillClipped(roundRect(x, s * 0.775f, s * 0.05f, s * 0.03f, 4), solid(hex(0xa08a70)), face);
    // The sun and a puff of steam.
    cv.fill(circle(s * 0.8f, s * 0.2f, s * 0.08f), hex(0xf6c343));
    cv.fill(circle(s * 0.3f, s * 0.22f, s * 0.07f), hex(0xffffff, 0.95f));
    cv.fill(circle(s * 0.4f, s * 0.16f, s * 0.09f), hex(0xffffff, 0.9f));
    // The locomotive, its wheels on the rail (the car picture is 2:1 with its wheels low).
    const Canvas loco = drawCar(catalogue()[2].trains[0], 0);
    cv.blit(loco, s * 0.06f, s * 0.345f, s * 0.88f, s * 0.44f);
    cv.stroke(face, s * 0.012f, withAlpha(hex(0x1d4a70), 0.6f));
    return cv;
}

}  // namespace

std::vector<std::pair<int, Canvas>> appIcons() {
    const Canvas big = badge();
    std::vector<std::pair<int, Canvas>> out;
    for (int size : kIconSizes) {
        Canvas cv(size, size);
        cv.blit(big, 0, 0, static_cast<float>(size), static_cast<float>(size));
        out.emplace_back(size, std::move(cv));
    }
    return out;
}

}  // namespace assetgen
