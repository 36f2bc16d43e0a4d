// The web app's icons: the bullet train's front car on its rail under the game's sky, as
// the player meets it on the board.
#include "web_icons.h"

#include <algorithm>
#include <cmath>

#include "trains.h"

namespace assetgen {
namespace {

constexpr int kMaster = 512;  // every icon is drawn at this size, then boxed down
const Color kSkyTop = hex(0x9fd3f2);
const Color kSkyLow = hex(0xe6f4fb);
const Color kHillFar = hex(0xb9dcc0);
const Color kHillNear = hex(0x9ccf9f);

// `src` stretched smoothly (bilinear) with its top left at (x0, y0), `scale` times its size:
// the car is drawn at board size and must grow for the large icons without blocks.
Paint stretched(const Canvas& src, float x0, float y0, float scale) {
    return [&src, x0, y0, scale](float x, float y) {
        const float u = (x - x0) / scale - 0.5f, v = (y - y0) / scale - 0.5f;
        const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
        const float fu = u - iu, fv = v - iv;
        Color acc{0, 0, 0, 0};
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const int sx = std::clamp(iu + dx, 0, src.width() - 1), sy = std::clamp(iv + dy, 0, src.height() - 1);
                const float w = (dx ? fu : 1 - fu) * (dy ? fv : 1 - fv);
                const Color p = src.at(sx, sy);  // premultiplied
                acc.r += p.r * w; acc.g += p.g * w; acc.b += p.b * w; acc.a += p.a * w;
            }
        if (acc.a <= 0) return Color{0, 0, 0, 0};
        return Color{acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a};
    };
}

// `rounded`: a plate with transparent corners (a browser's or desktop's icon); else the
// square filled to its edges (the platform masks it). `carWidth`: of the square's side.
Canvas iconArt(bool rounded, float carWidth) {
    const float s = kMaster;
    Canvas cv(kMaster, kMaster);
    const Sdf plate = rounded ? roundRect(0, 0, s, s, s * 0.2f) : roundRect(-2, -2, s + 4, s + 4, 0);
    cv.fill(plate, vertical(0, kSkyTop, s * 0.7f, kSkyLow));
    const Sdf cloud = unite(unite(circle(s * 0.2f, s * 0.24f, s * 0.06f), circle(s * 0.27f, s * 0.2f, s * 0.075f)),
                            circle(s * 0.35f, s * 0.24f, s * 0.06f));
    cv.fillClipped(unite(cloud, roundRect(s * 0.17f, s * 0.24f, s * 0.2f, s * 0.06f, s * 0.03f)), solid(hex(0xffffff, 0.85f)),
                   plate);
    const auto below = [](auto f) -> Sdf { return [=](float x, float y) { return f(x) - y; }; };
    cv.fillClipped(below([s](float x) { return s * (0.62f - 0.05f * std::sin(x / s * 5.0f + 0.6f)); }), solid(kHillFar), plate);
    cv.fillClipped(below([s](float x) { return s * (0.74f - 0.04f * std::sin(x / s * 4.0f + 2.2f)); }), solid(kHillNear), plate);

    const Canvas car = drawCar(catalogue()[0].trains[0], 0);
    const float w = s * carWidth, k = w / static_cast<float>(car.width()), h = static_cast<float>(car.height()) * k;
    const float x = (s - w) / 2, railY = s * 0.5f + h * 0.42f;
    // The rail under the wheels, as the board's rows stand on theirs.
    cv.fillClipped(roundRect(-2, railY, s + 4, s * 0.018f, s * 0.006f), solid(hex(0x9aa3ad)), plate);
    for (float tx = s * 0.02f; tx < s; tx += s * 0.08f)
        cv.fillClipped(roundRect(tx, railY + s * 0.018f, s * 0.04f, s * 0.014f, s * 0.004f), solid(hex(0x7a6450)), plate);
    const float y = railY - h * 0.86f;
    cv.fill(roundRect(x, y, w, h, 0), stretched(car, x, y, k));
    return cv;
}

Canvas boxedTo(const Canvas& full, int size) {
    Canvas out(size, size);
    out.blit(full, 0, 0, static_cast<float>(size), static_cast<float>(size));
    return out;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> webIcons() {
    const Canvas plain = iconArt(true, 0.86f);
    // A mask keeps at least the middle circle of 80 % of the side.
    const Canvas maskable = iconArt(false, 0.66f);
    const Canvas square = iconArt(false, 0.8f);
    std::vector<std::pair<std::string, Canvas>> out;
    out.emplace_back("icon-192", boxedTo(plain, 192));
    out.emplace_back("icon-512", plain);
    out.emplace_back("icon-maskable-512", maskable);
    out.emplace_back("apple-touch-icon", boxedTo(square, 180));  // iOS rounds the corners itself
    out.emplace_back("favicon-32", boxedTo(iconArt(true, 0.96f), 32));
    return out;
}

}  // namespace assetgen
