// The network alert's panel (cream with a red band, in the look of the other panels),
// a small round-nosed tram for the tap train, and a glossy heart.
#include "startday_art.h"

namespace assetgen {
namespace {

const Color kCream = hex(0xfff8e8);
const Color kInk = hex(0x2b2f3a);

Canvas alertPanel() {
    const int w = 1300, h = 700;
    const float W = w, H = h, band = 120;
    const Color red = hex(0xd9483b);
    Canvas cv(w, h);
    cv.fill(roundRect(8, 14, W - 16, H - 18, 40), hex(0x000000, 0.18f));
    Sdf body = roundRect(6, 6, W - 12, H - 18, 40);
    cv.fill(body, kCream);
    cv.fillClipped(roundRect(0, 0, W, band, 0), vertical(0, lighten(red, 0.2f), band, red), body);
    cv.fillClipped(roundRect(0, band, W, 6, 0), solid(darken(red, 0.3f)), body);
    cv.stroke(body, 5, darken(red, 0.35f));
    // A crossed-out signal mark on the left of the band.
    const Color white = hex(0xffffff);
    cv.fill(ring(110, 66, 34, 7), white);
    cv.fill(ring(110, 66, 18, 6), white);
    cv.fill(circle(110, 66, 6), white);
    cv.fill(capsule(80, 96, 140, 36, 6), white);
    return cv;
}

Canvas tapTrain() {
    Canvas cv(240, 120);
    const Color body = hex(0x3f9fd8), roof = hex(0xf4f4f0);
    // Wheels and underframe.
    cv.fill(roundRect(24, 86, 192, 12, 6), kInk);
    for (float x : {58.0f, 182.0f}) {
        cv.fill(circle(x, 98, 15), kInk);
        cv.fill(circle(x, 98, 6), hex(0xb8bcc6));
    }
    // Body with a rounded nose on the left, a cream roof band and a red stripe.
    Sdf shell = unite(roundRect(14, 22, 212, 70, 18), roundRect(6, 40, 40, 52, 20));
    cv.fill(shell, vertical(22, lighten(body, 0.2f), 92, body));
    cv.fillClipped(roundRect(0, 18, 240, 20, 0), solid(roof), shell);
    cv.fillClipped(roundRect(0, 74, 240, 7, 0), solid(hex(0xe0533a)), shell);
    cv.stroke(shell, 3, darken(body, 0.45f));
    // Windows and the headlight.
    cv.fill(roundRect(14, 44, 30, 24, 8), hex(0xdff3ff));
    for (float x : {62.0f, 106.0f, 150.0f, 194.0f}) cv.fill(roundRect(x, 44, 30, 24, 5), hex(0xdff3ff));
    cv.fill(circle(14, 80, 5), hex(0xffe27a));
    // Pantograph.
    cv.fill(capsule(110, 20, 126, 6, 3), kInk);
    cv.fill(capsule(126, 6, 142, 20, 3), kInk);
    cv.fill(capsule(112, 6, 142, 6, 3), kInk);
    return cv;
}

Canvas heart() {
    Canvas cv(120, 110);
    Sdf shape = unite(unite(circle(38, 38, 28), circle(82, 38, 28)), polygon({{13, 50}, {107, 50}, {60, 102}}));
    cv.fill(shape, vertical(10, hex(0xff7a8e), 100, hex(0xe23a58)));
    cv.stroke(shape, 3, hex(0xa9213b));
    cv.fill(ellipse(36, 30, 12, 8), hex(0xffffff, 0.55f));
    return cv;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> startdayPictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    out.emplace_back("ui/netalt_panel", alertPanel());
    out.emplace_back("ui/tap_train", tapTrain());
    out.emplace_back("ui/heart", heart());
    return out;
}

}  // namespace assetgen
