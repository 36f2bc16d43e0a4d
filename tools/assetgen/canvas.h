// RGBA picture with anti-aliased shape filling, used to draw every game picture.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// Colour from 0xRRGGBB with an optional opacity.
Color hex(uint32_t rgb, float alpha = 1.0f);
Color mix(Color a, Color b, float t);
Color lighten(Color c, float t);  // towards white
Color darken(Color c, float t);   // towards black
Color withAlpha(Color c, float alpha);

struct Vec2 {
    float x = 0, y = 0;
};

// Signed distance: negative inside the shape, in pixels.
using Sdf = std::function<float(float x, float y)>;
// Colour at a point, for gradients and patterns.
using Paint = std::function<Color(float x, float y)>;

Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);
Sdf roundRect(float x, float y, float w, float h, float radius);
Sdf capsule(float x0, float y0, float x1, float y1, float r);
Sdf polygon(std::vector<Vec2> points);
Sdf ring(float cx, float cy, float r, float thickness);
Sdf unite(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);

Paint solid(Color c);
Paint vertical(float y0, Color top, float y1, Color bottom);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }

    void clear(Color c);
    // Composite a shape over the picture, "over" blending, edges anti-aliased.
    void fill(const Sdf& shape, const Paint& paint);
    void fill(const Sdf& shape, Color c) { fill(shape, solid(c)); }
    // A band of the given width along the shape's outline.
    void stroke(const Sdf& shape, float width, Color c);
    // Fill only where the picture already has some opacity (paint inside a body).
    void fillClipped(const Sdf& shape, const Paint& paint, const Sdf& clip);
    // Draw another canvas scaled into the rectangle (box filtered).
    void blit(const Canvas& src, float x, float y, float w, float h);

    // The same picture mirrored left to right.
    Canvas flipped() const;

    Color at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    // 8-bit straight-alpha RGBA rows, top row first.
    std::vector<uint8_t> rgba8() const;

private:
    void blend(int x, int y, Color c, float coverage);

    int w_, h_;
    std::vector<Color> px_;  // premultiplied
};

}  // namespace assetgen
