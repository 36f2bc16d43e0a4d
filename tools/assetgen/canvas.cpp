// Distance-field shapes and the RGBA canvas they are composited onto.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Color hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target colour takes c's own alpha, so mix shifts only the red, green and blue and leaves the
// opacity as it was.
Color lighten(Color c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
Color darken(Color c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Sdf circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry) {
    // Approximate distance: scaled radial distance, good enough for drawing.
    return [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float k = std::sqrt(dx * dx + dy * dy);
        // Scaling by the shorter radius understates distance along the longer axis. With radii 900
        // and 260, a point 9 pixels beyond the long end gives k = 1.01 and a distance of 2.6.
        return (k - 1.0f) * std::min(rx, ry);
    };
}

Sdf roundRect(float x, float y, float w, float h, float radius) {
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2, hy = h / 2;
    // The radius can't exceed half of either side, so a 10 by 4 box asked for radius 8 gets 2 and
    // ends in half circles.
    radius = std::min({radius, hx, hy});
    return [=](float px, float py) {
        float qx = std::fabs(px - cx) - hx + radius;
        float qy = std::fabs(py - cy) - hy + radius;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // The first term measures from a rounded corner, the second is negative only inside the
        // inner box. At the centre of a 100 by 40 box with radius 10, qx is -40 and qy is -10,
        // giving 0 - 10 - 10 = -20, the distance to the nearest side.
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf capsule(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        float dx = x1 - x0, dy = y1 - y0;
        float len2 = dx * dx + dy * dy;
        // t is the nearest point along the segment, held to its ends so that they come out round.
        // Two equal end points have no direction, so t stays 0 and the shape is a circle.
        float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - r;
    };
}

Sdf polygon(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float best = 1e30f;
        bool inside = false;
        size_t n = pts.size();
        // j starts at the last point, so the closing edge is tested too. With no points the loop
        // doesn't run and the huge distance leaves the shape empty.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec2 a = pts[j], b = pts[i];
            float ex = b.x - a.x, ey = b.y - a.y;
            float len2 = ex * ex + ey * ey;
            float t = len2 > 0 ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
            // Each edge crossed to the right of the point flips inside. The first test is true
            // only when the ends lie on different sides of y, so ey is not zero in the division,
            // and a shared corner isn't counted twice.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Sdf ring(float cx, float cy, float r, float thickness) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; };
}

Sdf unite(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf intersect(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
    // Negating b turns its outside into its inside, so the larger distance keeps what is in a but
    // not in b.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Paint solid(Color c) {
    return [=](float, float) { return c; };
}

Paint vertical(float y0, Color top, float y1, Color bottom) {
    return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {
    clear({0, 0, 0, 0});
}

void Canvas::clear(Color c) {
    // Pixels are stored with colour already multiplied by alpha, while callers pass plain colours.
    Color p{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    std::fill(px_.begin(), px_.end(), p);
}

void Canvas::blend(int x, int y, Color c, float coverage) {
    // Coverage acts as extra opacity. Opaque white at coverage 0.5 over an empty pixel stores 0.5
    // in all four channels.
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Color& d = px_[static_cast<size_t>(y) * w_ + x];
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Canvas::fill(const Sdf& shape, const Paint& paint) {
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            // The shape is sampled at the pixel's centre, not its corner.
            float px = x + 0.5f, py = y + 0.5f;
            float d = shape(px, py);
            if (d >= 0.5f) continue;
            // Coverage falls from 1 to 0 across one pixel around the outline: distance 0 gives
            // 0.5, and -0.25 gives 0.75.
            blend(x, y, paint(px, py), std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void Canvas::stroke(const Sdf& shape, float width, Color c) {
    // The band is centred on the outline, so a width of 6 reaches 3 pixels to each side.
    fill([&](float x, float y) { return std::fabs(shape(x, y)) - width / 2; }, c);
}

void Canvas::fillClipped(const Sdf& shape, const Paint& paint, const Sdf& clip) {
    // The larger distance is the overlap of the two shapes. The clip is a shape of its own; what
    // the canvas already holds plays no part.
    fill([&](float x, float y) { return std::max(shape(x, y), clip(x, y)); }, paint);
}

void Canvas::blit(const Canvas& src, float x, float y, float w, float h) {
    float sx = src.w_ / w, sy = src.h_ / h;
    int x0 = std::max(0, static_cast<int>(std::floor(x))), x1 = std::min(w_, static_cast<int>(std::ceil(x + w)));
    int y0 = std::max(0, static_cast<int>(std::floor(y))), y1 = std::min(h_, static_cast<int>(std::ceil(y + h)));
    for (int ty = y0; ty < y1; ++ty) {
        for (int tx = x0; tx < x1; ++tx) {
            // Average the source pixels that fall into this target pixel.
            float fx0 = (tx - x) * sx, fx1 = (tx + 1 - x) * sx;
            float fy0 = (ty - y) * sy, fy1 = (ty + 1 - y) * sy;
            Color acc{0, 0, 0, 0};
            float n = 0;
            // The range takes in every source pixel the target touches, each with equal weight.
            // Enlarging 300 pixels to 400, target 1 spans 0.75 to 1.5 and averages pixels 0 and 1.
            for (int yy = std::max(0, (int)std::floor(fy0)); yy < std::min(src.h_, (int)std::ceil(fy1)); ++yy) {
                for (int xx = std::max(0, (int)std::floor(fx0)); xx < std::min(src.w_, (int)std::ceil(fx1)); ++xx) {
                    const Color& p = src.px_[static_cast<size_t>(yy) * src.w_ + xx];
                    acc.r += p.r;
                    acc.g += p.g;
                    acc.b += p.b;
                    acc.a += p.a;
                    n += 1;
                }
            }
            // With no source pixel beneath it, the target keeps its colour and the division by
            // zero is avoided.
            if (n == 0) continue;
            acc = {acc.r / n, acc.g / n, acc.b / n, acc.a / n};
            Color& d = px_[static_cast<size_t>(ty) * w_ + tx];
            // The average is already multiplied by alpha, so it is added without multiplying
            // again.
            d.r = acc.r + d.r * (1 - acc.a);
            d.g = acc.g + d.g * (1 - acc.a);
            d.b = acc.b + d.b * (1 - acc.a);
            d.a = acc.a + d.a * (1 - acc.a);
        }
    }
}

Canvas Canvas::flipped() const {
    Canvas out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            out.px_[static_cast<size_t>(y) * w_ + x] = px_[static_cast<size_t>(y) * w_ + (w_ - 1 - x)];
    return out;
}

std::vector<uint8_t> Canvas::rgba8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Color& p = px_[i];
        float a = p.a;
        if (a > 1e-6f) {
            // Dividing by alpha restores the plain colour: a stored 0.5 at alpha 0.5 becomes 255
            // with alpha 128. Nearly clear pixels skip this and are written as black.
            out[i * 4 + 0] = q(p.r / a);
            out[i * 4 + 1] = q(p.g / a);
            out[i * 4 + 2] = q(p.b / a);
        } else {
            out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = 0;
        }
        out[i * 4 + 3] = q(a);
    }
    return out;
}

}  // namespace assetgen
