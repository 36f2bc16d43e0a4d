// Draws the cars of the twelve trains: bullet trains, commuter trains, steam engines with goods wagons.
#include "trains.h"

#include <cmath>

namespace assetgen {
namespace {

// Paints side views of train cars from flat shapes and couples three of them into a small icon.
// drawCar picks a builder by train kind, and the builders work back to front with shared helpers
// for wheels, couplers, bands and windows, with the front end to the left. drawCar then turns the
// rear car of a two-cab train, adds lamps, turns the result for the other running direction and
// adds the number plate last; the lamps and the digit depend on that order. Shapes are distance
// functions, negative inside, and y grows downward.
const Color kInk = hex(0x2b2f3a);      // outlines, bogies
const Color kGlass = hex(0x27425e);    // window glass
const Color kGlassHi = hex(0x7fa6c9);  // window highlight
const Color kHeadLamp = hex(0xfff4b0);
const Color kTailLamp = hex(0xd8262b);

// Adding to the distance moves the zero line inward, so a positive amount shrinks the shape. A
// negative amount grows it: shrink(body, -1.5f) is the body plus a 1.5 pixel rim, which the
// builders fill with ink beneath the body to get an outline.
Sdf shrink(Sdf s, float by) {
    return [=](float x, float y) { return s(x, y) + by; };
}

// Cubic curve weighted by powers of t and 1 - t; it starts at a when t is 0 and ends at d when t
// is 1, while b and c only pull on it.
Vec2 bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    float u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// Seven-segment style digit drawn from rounded bars, so car numbers read without a font.
void digit(Canvas& cv, int n, float x, float y, float w, float h, Color c) {
    // Bit i of an entry switches on segs[i] below, so the order of that array and the bits here
    // must change together. The digit n indexes the table directly and has to be 0 to 9.
    static const int kSegs[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    float t = w * 0.2f;
    float m = y + h / 2;
    // Corners and mid-height points of the digit box. Bars run exactly between these points, so
    // their thickness spills a little outside w by h.
    Vec2 a0{x, y}, a1{x + w, y}, g0{x, m}, g1{x + w, m}, d0{x, y + h}, d1{x + w, y + h};
    struct Seg {
        Vec2 p, q;
    };
    Seg segs[7] = {{a0, a1}, {a1, g1}, {g1, d1}, {d0, d1}, {g0, d0}, {a0, g0}, {g0, g1}};
    for (int i = 0; i < 7; ++i)
        if (kSegs[n] & (1 << i)) cv.fill(capsule(segs[i].p.x, segs[i].p.y, segs[i].q.x, segs[i].q.y, t), c);
}

// A round number plate with the car's position in the train (1, 2, 3).
void numberPlate(Canvas& cv, int number, float cx, float cy, Color ring) {
    // Three stacked layers: the ink disc of radius 14 stays visible as a thin rim around the 12.5
    // cream disc, and the livery-coloured ring sits inside that.
    cv.fill(circle(cx, cy, 14), kInk);
    cv.fill(circle(cx, cy, 12.5f), hex(0xfffdf5));
    cv.stroke(circle(cx, cy, 10.6f), 1.8f, ring);
    if (number == 1) {
        // A lone bar would sit off-centre in the segment box; draw a centred one with a flag.
        cv.fill(capsule(cx + 0.5f, cy - 6.5f, cx + 0.5f, cy + 6.5f, 1.7f), kInk);
        cv.fill(capsule(cx + 0.5f, cy - 6.5f, cx - 3, cy - 3.5f, 1.5f), kInk);
    } else {
        // The 8 by 13 box is offset by half its size, which centres the digit on the plate.
        digit(cv, number, cx - 4, cy - 6.5f, 8, 13, kInk);
    }
}

// Paints from the outside in: an ink tyre, the coloured disc 2.2 smaller, then optional spokes,
// then the hub. The hub comes last so it covers the point where the spokes meet.
void wheel(Canvas& cv, float cx, float cy, float r, Color rim, bool spokes) {
    cv.fill(circle(cx, cy, r), kInk);
    cv.fill(circle(cx, cy, r - 2.2f), rim);
    if (spokes) {
        // Eight spokes, 45 degrees apart, end 3 short of the outer radius, which keeps their
        // centre lines within the coloured disc.
        for (int i = 0; i < 8; ++i) {
            float a = i * 3.14159265f / 4;
            cv.fill(capsule(cx, cy, cx + std::cos(a) * (r - 3), cy + std::sin(a) * (r - 3), 1.1f), kInk);
        }
    }
    cv.fill(circle(cx, cy, r * 0.28f), lighten(kInk, 0.35f));
}

// Here cx is the middle of the frame and y its top edge. The wheels reach down to y + 17.5, so y =
// 98 puts their lowest point at 115.5, inside the 128 pixel canvas.
void bogie(Canvas& cv, float cx, float y, Color rim) {
    cv.fill(roundRect(cx - 26, y, 52, 9, 3), kInk);
    wheel(cv, cx - 14, y + 10, 7.5f, rim, false);
    wheel(cv, cx + 14, y + 10, 7.5f, rim, false);
}

// The stubs touch the canvas edge, so cars placed edge to edge look joined. The builders pass the
// same y of 90; changing it for one car would put its coupler out of line with its neighbours.
void coupler(Canvas& cv, bool left, bool right, float y) {
    if (left) cv.fill(roundRect(0, y, 10, 6, 2), kInk);
    if (right) cv.fill(roundRect(kCarWidth - 10, y, 10, 6, 2), kInk);
}

// Livery band of a modern train, painted only where the body is.
void paintBand(Canvas& cv, const Livery& lv, const Sdf& body, float top, float bottom) {
    // Stripe positions are fractions of the body height, so one layout fits both the 68 pixel
    // bullet body and the 74 pixel commuter body. The rectangles run from -10 to 270, past both
    // canvas edges, and leave it to the body shape to cut their ends.
    float h = bottom - top;
    switch (lv.band_style) {
    case Band::ThickWithLine:
        cv.fillClipped(roundRect(-10, top + h * 0.45f, 280, h * 0.22f, 0), solid(lv.band), body);
        cv.fillClipped(roundRect(-10, top + h * 0.74f, 280, h * 0.06f, 0), solid(lv.band), body);
        break;
    case Band::TwoTone:
        // This rectangle is a full h tall and overshoots the bottom on purpose; the clip ends it
        // at the body's lower edge. The accent line painted next spans 0.48 to 0.53 of the height
        // and so hides the seam at 0.52.
        cv.fillClipped(roundRect(-10, top + h * 0.52f, 280, h, 0), solid(lv.band), body);
        cv.fillClipped(roundRect(-10, top + h * 0.48f, 280, h * 0.05f, 0), solid(lv.accent), body);
        break;
    case Band::DoubleLine:
        cv.fillClipped(roundRect(-10, top + h * 0.46f, 280, h * 0.07f, 0), solid(lv.band), body);
        cv.fillClipped(roundRect(-10, top + h * 0.60f, 280, h * 0.07f, 0), solid(lv.band), body);
        break;
    case Band::Chevrons: {
        float y0 = top + h * 0.46f, y1 = top + h * 0.70f;
        Sdf strip = roundRect(-10, y0, 280, y1 - y0, 0);
        cv.fillClipped(strip, solid(lv.band), body);
        // Slanted accent stripes, 9 wide and 22 apart, leave 13 of band colour between them. The
        // top edge leans 10 to the right of the bottom one, so the loop starts left of the canvas
        // to keep the pattern going at the left end.
        for (float x = -20; x < 280; x += 22) {
            Sdf stripe = polygon({{x, y1}, {x + 9, y1}, {x + 19, y0}, {x + 10, y0}});
            cv.fillClipped(intersect(stripe, strip), solid(lv.accent), body);
        }
        break;
    }
    }
}

// One passenger window in the train's own shape.
void window(Canvas& cv, Windows style, float x, float y, float w, float h) {
    Sdf s;
    switch (style) {
    case Windows::Square: s = roundRect(x, y, w, h, 1.5f); break;
    case Windows::Rounded: s = roundRect(x, y, w, h, h * 0.45f); break;
    // A porthole takes its size from the smaller side: a 13 by 12 window becomes a circle of
    // radius 7.
    case Windows::Porthole: s = circle(x + w / 2, y + h / 2, std::min(w, h) / 2 + 1); break;
    case Windows::Strip: s = roundRect(x - 2, y, w + 4, h, 2); break;
    }
    cv.fill(s, kGlass);
    // The slanted reflection is larger than the window and is cut to the window's own shape, so it
    // follows round and square glass alike.
    cv.fill(
        intersect(
            s, polygon({{x - 4, y + h * 0.75f}, {x + w * 0.55f, y - 2}, {x + w * 0.85f, y - 2}, {x + 2, y + h + 2}})),
        withAlpha(kGlassHi, 0.7f));
}

// Fits as many whole windows as possible between x0 and x1 and centres them. The Strip style
// ignores w and glazes the whole span instead.
void windowRow(Canvas& cv, Windows style, float x0, float x1, float y, float w, float h) {
    if (style == Windows::Strip) {
        // A continuous glazed band with thin pillars.
        cv.fill(roundRect(x0, y, x1 - x0, h, 3), kGlass);
        // Pillars stop 6 short of the right end so that none lands on the rim; a span of 24 or
        // less gets none.
        for (float x = x0 + 18; x < x1 - 6; x += 18) cv.fill(roundRect(x, y, 2.5f, h, 0), hex(0xd9dde3));
        cv.fill(roundRect(x0 + 2, y + 2, x1 - x0 - 4, 2, 1), withAlpha(kGlassHi, 0.7f));
        return;
    }
    float step = w + 8;
    // The last window needs no gap after it, so one gap of 8 is added to the span before dividing.
    // From 26 to 230 with w = 13, 212 / 21 gives 10 windows taking up 202, and the row starts at
    // 27. A span narrower than one window gives 0 and draws nothing.
    int n = static_cast<int>((x1 - x0 + 8) / step);
    float start = x0 + ((x1 - x0) - (n * step - 8)) / 2;
    for (int i = 0; i < n; ++i) window(cv, style, start + i * step, y, w, h);
}

// ---- bullet trains ----

Sdf bulletNoseBody() {
    std::vector<Vec2> pts;
    // Control points of the nose. At t = 0.5 the curve passes through (46, 50.75), and since c2 is
    // almost level with the roof point it arrives nearly flat and runs into the straight roof
    // without a visible kink.
    Vec2 tip{4, 92}, c1{10, 60}, c2{66, 34}, roof{136, 32};
    for (int i = 0; i <= 24; ++i) pts.push_back(bezier(tip, c1, c2, roof, i / 24.0f));
    // The remaining corners go down the tail, back along the underside and up to the nose tip,
    // which closes the outline in a single direction.
    pts.push_back({252, 32});
    pts.push_back({252, 100});
    pts.push_back({14, 100});
    pts.push_back({5, 97});
    return polygon(pts);
}

// Elements 0 and 2 both get the cab drawing with the nose on the left; drawCar turns the rear one.
// Lamps are left out here because the two ends need different ones.
Canvas bulletCar(const Livery& lv, int element) {
    Canvas cv(kCarWidth, kCarHeight);
    bool cab = element != 1;
    Sdf body = cab ? bulletNoseBody() : roundRect(4, 32, 248, 68, 10);
    Color rim = hex(0x8a919c);
    coupler(cv, !cab, true, 90);
    bogie(cv, cab ? 80 : 46, 98, rim);
    bogie(cv, 212, 98, rim);
    if (!cab) bogie(cv, 46, 98, rim);
    // The grown silhouette has to be filled before the body, which then covers everything but the
    // 1.5 pixel rim. The couplers and bogies come earlier still, so the body hides their tops.
    cv.fill(shrink(body, -1.5f), kInk);
    cv.fill(body, vertical(32, lighten(lv.body, 0.25f), 100, lv.body));
    paintBand(cv, lv, body, 32, 100);
    // Dark skirt along the bottom.
    cv.fillClipped(roundRect(-10, 92, 280, 20, 0), solid(darken(lv.body, 0.45f)), body);
    if (cab) {
        // Raked windscreen following the nose.
        Sdf screen = intersect(shrink(body, 5), roundRect(50, 20, 66, 36, 8));
        cv.fill(screen, kGlass);
        cv.fill(intersect(screen, polygon({{60, 56}, {84, 30}, {94, 30}, {72, 56}})), withAlpha(kGlassHi, 0.8f));
        windowRow(cv, lv.windows, 132, 244, 46, 13, 12);
        // A door behind the cab.
        cv.stroke(roundRect(118, 42, 12, 48, 3), 1.4f, darken(lv.body, 0.35f));
    } else {
        windowRow(cv, lv.windows, 26, 230, 46, 13, 12);
        cv.stroke(roundRect(10, 42, 12, 48, 3), 1.4f, darken(lv.body, 0.35f));
        cv.stroke(roundRect(234, 42, 12, 48, 3), 1.4f, darken(lv.body, 0.35f));
        // Pantograph with its fairing, only on the middle car.
        cv.fill(roundRect(104, 27, 48, 6, 3), lighten(kInk, 0.4f));
        cv.fill(capsule(112, 28, 130, 12, 1.6f), kInk);
        cv.fill(capsule(146, 28, 130, 12, 1.6f), kInk);
        cv.fill(capsule(118, 11, 142, 11, 1.8f), kInk);
    }
    // The soft edge line goes on last so that it also runs over the band and the skirt.
    cv.stroke(body, 1.2f, withAlpha(darken(lv.body, 0.5f), 0.7f));
    return cv;
}

// ---- commuter trains ----

Sdf commuterBody(bool cab) {
    if (!cab) return roundRect(6, 26, 244, 74, 6);
    // Slightly raked cab front on the left.
    return unite(polygon({{12, 26}, {30, 26}, {30, 100}, {6, 100}, {7, 40}}), roundRect(20, 26, 230, 74, 6));
}

// Follows the same scheme as bulletCar: elements 0 and 2 share the cab drawing, and drawCar turns
// the rear car and adds its lamps.
Canvas commuterCar(const Livery& lv, int element) {
    Canvas cv(kCarWidth, kCarHeight);
    bool cab = element != 1;
    Sdf body = commuterBody(cab);
    Color rim = hex(0x8a919c);
    coupler(cv, !cab, true, 90);
    bogie(cv, 54, 98, rim);
    bogie(cv, 204, 98, rim);
    cv.fill(shrink(body, -1.5f), kInk);
    cv.fill(body, vertical(26, lighten(lv.body, 0.2f), 100, lv.body));
    // Roof edge.
    cv.fillClipped(roundRect(-10, 20, 280, 10, 0), solid(darken(lv.body, 0.2f)), body);
    paintBand(cv, lv, body, 26, 100);

    // Doors: four on every car, each with a tall window.
    std::vector<float> doors = cab ? std::vector<float>{66, 116, 166, 216} : std::vector<float>{34, 94, 156, 218};
    // Each value is a door's centre line. The leaves are 10 wide on either side of it, each with
    // its own window.
    for (float dx : doors) {
        cv.fill(roundRect(dx - 10, 36, 20, 62, 2), lv.accent);
        cv.stroke(roundRect(dx - 10, 36, 20, 62, 2), 1.2f, darken(lv.accent, 0.45f));
        cv.fill(capsule(dx, 36, dx, 98, 0.6f), darken(lv.accent, 0.45f));
        window(cv, Windows::Square, dx - 8, 42, 6.5f, 18);
        window(cv, Windows::Square, dx + 1.5f, 42, 6.5f, 18);
    }
    // Each gap keeps 14 from the door centres, 4 clear of the door edges. Between doors at 66 and
    // 116 the span is 80 to 102, which holds one window, at 86. Comparing i + 1 with the size
    // avoids subtracting from an unsigned count.
    for (size_t i = 0; i + 1 < doors.size(); ++i)
        windowRow(cv, lv.windows, doors[i] + 14, doors[i + 1] - 14, 40, 10, 14);
    if (cab) {
        // Black cab face with a big windscreen, destination sign and the cab-side window.
        Sdf face = intersect(body, roundRect(0, 26, 31, 44, 0));
        cv.fill(face, kInk);
        cv.fill(roundRect(11, 38, 17, 26, 3), kGlass);
        cv.fill(roundRect(14, 40, 4, 22, 1), withAlpha(kGlassHi, 0.8f));
        cv.fill(roundRect(12, 29, 16, 6, 1.5f), lighten(lv.band, 0.35f));
        // This pillar covers the edge where the black face stops at x = 31.
        cv.fill(roundRect(30, 26, 3, 74, 0), darken(lv.body, 0.35f));
        window(cv, Windows::Square, 36, 40, 14, 14);
        windowRow(cv, lv.windows, 230, 246, 40, 10, 14);
    } else {
        windowRow(cv, lv.windows, 6, 24, 40, 10, 14);
        windowRow(cv, lv.windows, 232, 250, 40, 10, 14);
        // Pantograph on the middle car's roof.
        cv.fill(roundRect(106, 21, 44, 5, 2), lighten(kInk, 0.3f));
        cv.fill(capsule(112, 22, 128, 8, 1.6f), kInk);
        cv.fill(capsule(144, 22, 128, 8, 1.6f), kInk);
        cv.fill(capsule(114, 7, 142, 7, 1.8f), kInk);
    }
    // Painted after the doors, which reach down to 98, so the dark skirt runs across their feet in
    // one line.
    cv.fillClipped(roundRect(-10, 94, 280, 20, 0), solid(darken(lv.body, 0.5f)), body);
    cv.stroke(body, 1.2f, withAlpha(darken(lv.body, 0.55f), 0.7f));
    return cv;
}

// ---- steam engines and goods wagons ----

Canvas steamEngine(const Livery& lv) {
    Canvas cv(kCarWidth, kCarHeight);
    Color wheelRim = lv.accent;
    coupler(cv, false, true, 90);
    // Frame and cow-catcher.
    cv.fill(roundRect(14, 84, 234, 10, 2), kInk);
    cv.fill(polygon({{2, 104}, {18, 84}, {30, 84}, {30, 104}}), lv.band);
    cv.stroke(polygon({{2, 104}, {18, 84}, {30, 84}, {30, 104}}), 1.5f, kInk);
    // Boiler with trim bands, smokebox, chimney and dome.
    Sdf boiler = roundRect(30, 46, 150, 40, 16);
    cv.fill(shrink(boiler, -1.5f), kInk);
    cv.fill(boiler, vertical(46, lighten(lv.body, 0.3f), 86, lv.body));
    // The trim bands are 60 tall but clipped to the boiler, so they take their height from it.
    for (float x : {70.0f, 110.0f, 150.0f}) cv.fillClipped(roundRect(x, 40, 5, 60, 0), solid(lv.band), boiler);
    cv.fill(roundRect(18, 44, 30, 44, 8), hex(0x3a3d44));
    cv.fill(circle(24, 62, 4), kHeadLamp);
    cv.stroke(circle(24, 62, 4), 1.2f, kInk);
    cv.fill(polygon({{34, 44}, {54, 44}, {58, 14}, {30, 14}}), hex(0x30333a));
    cv.fill(roundRect(27, 10, 34, 7, 2), lv.band);
    cv.fill(ellipse(108, 46, 13, 9), lv.band);
    cv.fill(roundRect(100, 38, 16, 8, 3), lv.band);
    cv.fill(roundRect(138, 36, 9, 12, 3), lv.band);
    // Cab with a roof overhang and an arched window.
    Sdf cab = roundRect(176, 28, 72, 64, 4);
    cv.fill(shrink(cab, -1.5f), kInk);
    cv.fill(cab, vertical(28, lighten(lv.body, 0.25f), 92, lv.body));
    cv.fill(roundRect(170, 22, 82, 8, 3), darken(lv.body, 0.3f));
    cv.fill(roundRect(188, 38, 22, 22, 9), kGlass);
    cv.fill(roundRect(220, 38, 18, 22, 9), kGlass);
    cv.fillClipped(roundRect(170, 70, 90, 6, 0), solid(lv.band), cab);
    // Wheels: small leading wheel, two big drivers, coupling rod.
    wheel(cv, 44, 104, 10, wheelRim, true);
    wheel(cv, 96, 96, 18, wheelRim, true);
    wheel(cv, 146, 96, 18, wheelRim, true);
    wheel(cv, 214, 104, 10, wheelRim, true);
    // The rod joins the drivers at y = 102, 6 below their axles at 96, and is painted after the
    // wheels to lie in front of them.
    cv.fill(capsule(96, 102, 146, 102, 2.6f), hex(0xb8bdc6));
    cv.fill(capsule(58, 86, 96, 102, 2.2f), hex(0xb8bdc6));
    return cv;
}

// The frame, couplers and bogies are common to the four wagons; the switch paints what stands
// between them. Wheels take the accent colour, like those of the engine.
Canvas goodsWagon(const Livery& lv) {
    Canvas cv(kCarWidth, kCarHeight);
    coupler(cv, true, true, 90);
    cv.fill(roundRect(10, 86, 236, 9, 2), kInk);
    Color rim = lv.accent;
    switch (lv.wagon) {
    case Wagon::Tender: {
        Sdf tank = roundRect(14, 40, 228, 50, 5);
        cv.fill(shrink(tank, -1.5f), kInk);
        cv.fill(tank, vertical(40, lighten(lv.body, 0.25f), 90, lv.body));
        cv.fillClipped(roundRect(0, 62, 256, 6, 0), solid(lv.band), tank);
        // Heap of coal.
        cv.fill(intersect(unite(unite(circle(60, 46, 20), circle(110, 40, 24)),
                                unite(circle(160, 44, 22), circle(205, 48, 18))),
                          roundRect(16, 10, 224, 34, 0)),
                hex(0x26272b));
        // Lumps on the coal are scattered by the remainder of x divided by 7, which keeps the
        // picture the same on every run: x = 48 gives y = 38, while x = 210 gives y = 32.
        for (float x : {48.0f, 92.0f, 128.0f, 176.0f, 210.0f})
            cv.fill(circle(x, 32 + std::fmod(x, 7.0f), 3), hex(0x55585f));
        break;
    }
    case Wagon::BoxCar: {
        Sdf box = roundRect(12, 24, 232, 66, 3);
        cv.fill(shrink(box, -1.5f), kInk);
        cv.fill(box, lv.body);
        for (float x = 20; x < 244; x += 14)
            cv.fillClipped(roundRect(x, 20, 1.6f, 80, 0), solid(darken(lv.body, 0.3f)), box);
        cv.fill(roundRect(8, 20, 240, 7, 3), darken(lv.body, 0.4f));
        // Sliding door with a cross brace.
        cv.fill(roundRect(100, 32, 56, 54, 2), lv.band);
        cv.stroke(roundRect(100, 32, 56, 54, 2), 2, kInk);
        cv.fill(capsule(102, 34, 154, 84, 2.2f), darken(lv.band, 0.35f));
        cv.fill(capsule(154, 34, 102, 84, 2.2f), darken(lv.band, 0.35f));
        break;
    }
    case Wagon::Tank: {
        // The corner radius is half of the 48 pixel height, so the ends are full half circles.
        Sdf tank = roundRect(14, 36, 228, 48, 24);
        cv.fill(roundRect(24, 78, 208, 10, 2), kInk);
        cv.fill(shrink(tank, -1.5f), kInk);
        cv.fill(tank, vertical(36, lighten(lv.body, 0.35f), 84, lv.body));
        cv.fillClipped(roundRect(0, 54, 256, 10, 0), solid(lv.band), tank);
        cv.fill(roundRect(116, 24, 24, 14, 3), darken(lv.body, 0.35f));
        cv.fill(roundRect(112, 20, 32, 6, 2), kInk);
        for (float x : {70.0f, 186.0f}) cv.fill(roundRect(x, 34, 4, 52, 1), kInk);
        break;
    }
    case Wagon::Hopper: {
        Sdf hop = polygon({{12, 26}, {244, 26}, {244, 70}, {196, 90}, {60, 90}, {12, 70}});
        cv.fill(shrink(hop, -1.5f), kInk);
        cv.fill(hop, vertical(26, lighten(lv.body, 0.2f), 90, lv.body));
        for (float x : {56.0f, 100.0f, 144.0f, 188.0f})
            cv.fillClipped(roundRect(x, 20, 5, 80, 0), solid(darken(lv.body, 0.35f)), hop);
        cv.fillClipped(roundRect(0, 26, 256, 8, 0), solid(lv.band), hop);
        // Load heaped above the rim.
        cv.fill(intersect(ellipse(128, 28, 110, 14), roundRect(14, 10, 228, 17, 0)), hex(0x9a7b55));
        break;
    }
    }
    bogie(cv, 54, 96, rim);
    bogie(cv, 202, 96, rim);
    return cv;
}

// Brake van / caboose at the tail: verandas, a raised lookout and a tail lamp on the right.
Canvas brakeVan(const Livery& lv) {
    Canvas cv(kCarWidth, kCarHeight);
    coupler(cv, true, false, 90);
    cv.fill(roundRect(8, 86, 240, 9, 2), kInk);
    Sdf body = roundRect(36, 34, 184, 56, 3);
    Sdf cupola = roundRect(98, 14, 60, 22, 3);
    // Body and lookout are joined into one shape first, so no ink line or jump in shading appears
    // where they meet. The two roofs are laid over them afterwards.
    cv.fill(shrink(unite(body, cupola), -1.5f), kInk);
    cv.fill(unite(body, cupola), vertical(14, lighten(lv.body, 0.25f), 90, lv.body));
    cv.fill(roundRect(30, 28, 196, 8, 3), darken(lv.body, 0.4f));
    cv.fill(roundRect(92, 10, 72, 6, 3), darken(lv.body, 0.4f));
    window(cv, Windows::Square, 106, 19, 16, 12);
    window(cv, Windows::Square, 134, 19, 16, 12);
    for (float x : {58.0f, 176.0f}) window(cv, Windows::Rounded, x, 44, 22, 20);
    cv.fillClipped(roundRect(0, 72, 256, 7, 0), solid(lv.band), body);
    // Veranda railings at both ends.
    for (float x0 : {10.0f, 222.0f}) {
        cv.fill(roundRect(x0, 50, 24, 3, 1), kInk);
        // Four posts, 8 apart: for x0 = 10 they stand at 10, 18, 26 and 34. The end is included so
        // that the last post closes the railing.
        for (float x = x0; x <= x0 + 24; x += 8) cv.fill(roundRect(x, 50, 2.5f, 36, 1), kInk);
    }
    cv.fill(roundRect(116, 44, 24, 42, 2), lv.band);
    cv.stroke(roundRect(116, 44, 24, 42, 2), 1.5f, kInk);
    bogie(cv, 72, 96, lv.accent);
    bogie(cv, 184, 96, lv.accent);
    return cv;
}

}  // namespace

// Values are positional, in the order of the Livery fields. Steam cars do not read the band style
// or window style, and the other kinds do not read the wagon, so those entries have no effect
// there. Order matters to ui.cpp, which takes the first train of the first category for the
// loading panel and phone screens and the first of the third for the title engine.
std::vector<Category> catalogue() {
    return {
        {"Bullet trains",
         {
             {"Blue Comet", Kind::Bullet, hex(0xf4f6f8), hex(0x1f4fa8), hex(0x1f4fa8), Band::ThickWithLine,
              Windows::Square, Wagon::Tender},
             {"Crimson Swift", Kind::Bullet, hex(0xd9dce1), hex(0xb3283a), hex(0xf2f2f2), Band::TwoTone,
              Windows::Rounded, Wagon::Tender},
             {"Emerald Dash", Kind::Bullet, hex(0x1e5e46), hex(0xf0c548), hex(0xf0c548), Band::DoubleLine,
              Windows::Strip, Wagon::Tender},
             {"Sunbeam", Kind::Bullet, hex(0xf7d23c), hex(0x2b2f3a), hex(0xf7f7f7), Band::Chevrons, Windows::Porthole,
              Wagon::Tender},
         }},
        {"Commuter trains",
         {
             {"Silver Line", Kind::Commuter, hex(0xc9ced6), hex(0xf08a24), hex(0xb7bcc5), Band::ThickWithLine,
              Windows::Square, Wagon::Tender},
             {"Canary Local", Kind::Commuter, hex(0xf4c430), hex(0x5a4632), hex(0xe0aa18), Band::DoubleLine,
              Windows::Rounded, Wagon::Tender},
             {"Cream & Maroon", Kind::Commuter, hex(0xf3ead2), hex(0x6e1f2b), hex(0xe7dcc0), Band::TwoTone,
              Windows::Strip, Wagon::Tender},
             {"Sky Liner", Kind::Commuter, hex(0x5aa6dc), hex(0x173b6b), hex(0xeaf3fb), Band::Chevrons, Windows::Square,
              Wagon::Tender},
         }},
        {"Steam and freight",
         {
             {"Black Pioneer", Kind::Steam, hex(0x2a2b30), hex(0xc8342e), hex(0xd0413a), Band::ThickWithLine,
              Windows::Square, Wagon::Tender},
             {"Green Meadow", Kind::Steam, hex(0x6cbf5e), hex(0x8a5a2b), hex(0xf2e6c8), Band::ThickWithLine,
              Windows::Square, Wagon::BoxCar},
             {"Blue Harbour", Kind::Steam, hex(0x2f5fa6), hex(0xf4f1e8), hex(0xf4f1e8), Band::ThickWithLine,
              Windows::Square, Wagon::Tank},
             {"Copper Hill", Kind::Steam, hex(0x8c2f24), hex(0xe7b53c), hex(0xe7b53c), Band::ThickWithLine,
              Windows::Square, Wagon::Hopper},
         }},
    };
}

// A steam train has three different cars, while the other kinds use one cab drawing for both ends.
// Any element other than 0 or 1 is drawn as a brake van for steam and as a cab car otherwise.
Canvas drawCar(const Livery& lv, int element, Facing facing) {
    Canvas cv(kCarWidth, kCarHeight);
    bool rear = element == 2;
    switch (lv.kind) {
    case Kind::Bullet: cv = bulletCar(lv, element); break;
    case Kind::Commuter: cv = commuterCar(lv, element); break;
    case Kind::Steam: cv = element == 0 ? steamEngine(lv) : element == 1 ? goodsWagon(lv) : brakeVan(lv); break;
    }
    // The rear car of a two-cab train is the front car turned round.
    if (rear && lv.kind != Kind::Steam) cv = cv.flipped();

    // Lamps: head lamp at the front, red tail lamp at the rear.
    if (lv.kind == Kind::Bullet && element == 0) {
        cv.fill(ellipse(18, 84, 7, 3.5f), kHeadLamp);
        cv.stroke(ellipse(18, 84, 7, 3.5f), 1.2f, kInk);
    } else if (lv.kind == Kind::Bullet && rear) {
        // The rear car has already been turned, so its lamp position is given as it appears: 238
        // is the mirror of the head lamp's 18 on a 256 pixel car.
        cv.fill(ellipse(238, 84, 7, 3.5f), kTailLamp);
        cv.stroke(ellipse(238, 84, 7, 3.5f), 1.2f, kInk);
    } else if (lv.kind == Kind::Commuter && element != 1) {
        float x = rear ? 240 : 16;
        Color c = rear ? kTailLamp : kHeadLamp;
        cv.fill(circle(x, 78, 4), c);
        cv.stroke(circle(x, 78, 4), 1.2f, kInk);
        cv.fill(circle(x, 88, 3), c);
        cv.stroke(circle(x, 88, 3), 1.2f, kInk);
    } else if (lv.kind == Kind::Steam && rear) {
        cv.fill(roundRect(236, 40, 10, 14, 3), kInk);
        cv.fill(circle(241, 47, 4), kTailLamp);
    }

    // Car number, placed where each kind has a plain panel.
    float px = 128, py = 70;
    // Front and rear positions mirror each other, 190 and 66 adding up to 256, because the rear
    // car was turned.
    if (lv.kind == Kind::Bullet) px = element == 0 ? 190 : element == 1 ? 128 : 66;
    // The plate sits midway between two doors: 141 lies between 116 and 166, and 125 between 94
    // and 156. Moving the doors in commuterCar means moving these too.
    if (lv.kind == Kind::Commuter) px = element == 0 ? 141 : element == 1 ? 125 : 115;
    if (lv.kind == Kind::Steam) {
        if (element == 0) {
            px = 212;
            py = 80;
        }
        if (element == 1) {
            // The box car's sliding door starts at x = 100, so its plate goes in the middle of the
            // panel to the left.
            px = lv.wagon == Wagon::BoxCar ? 60 : 40;
            py = 66;
        }
        if (element == 2) {
            px = 92;
            py = 76;
        }
    }
    if (lv.kind == Kind::Commuter) py = 75;
    // A car running the other way is the same car turned round; its number plate is
    // drawn after the turn so the digit still reads the right way.
    if (facing == Facing::Right) {
        cv = cv.flipped();
        // The plate position has to follow the turned picture: a plate meant for 190 is drawn at
        // 66.
        px = kCarWidth - px;
    }
    numberPlate(cv, element + 1, px, py, lv.band);
    return cv;
}

// Couples elements 0, 1 and 2 from left to right, facing left, on a rail inside the tray.
Canvas drawIcon(const Livery& lv) {
    Canvas icon(kIconWidth, kIconHeight);
    // A light rounded tray behind the coupled train so the icon reads as one object.
    icon.fill(roundRect(2, 6, kIconWidth - 4, kIconHeight - 12, 18), hex(0xffffff, 0.85f));
    auto luma = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    // A pale band would vanish against the light tray, so the body colour takes over as the edge.
    // With channels scaled to 0..1, the yellow band 0xf0c548 comes to about 0.77, and that train
    // gets its green body colour.
    Color edge = luma(lv.band) > 0.7f ? lv.body : lv.band;
    icon.stroke(roundRect(2, 6, kIconWidth - 4, kIconHeight - 12, 18), 3, edge);
    icon.fill(roundRect(10, 74, kIconWidth - 20, 3, 1.5f), hex(0x8c8577));
    const float cw = (kIconWidth - 24) / 3.0f, ch = cw / 2;
    // Each car is 120 by 60, which keeps the 2:1 shape of the car canvas. The 0.89 is the wheels'
    // lowest point as a share of the height, about 114 of 128, so the wheels meet the rail's lower
    // edge at y = 77.
    for (int e = 0; e < 3; ++e) icon.blit(drawCar(lv, e), 12 + e * cw, 77 - ch * 0.89f, cw, ch);
    return icon;
}

}  // namespace assetgen
