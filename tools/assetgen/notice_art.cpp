// A cream card with an amber band and a white exclamation mark on its left, in the look
// of the network alert's panel: shown at the top of the screen over everything, narrow
// enough to fit between the stage plate and the top bar's buttons.
#include "notice_art.h"

namespace assetgen {
namespace {

Canvas statusNoticePanel() {
    const int w = 700, h = 300;
    const float W = w, H = h, band = 110;
    const Color cream = hex(0xfff8e8);
    const Color amber = hex(0xf0a23a);
    Canvas cv(w, h);
    cv.fill(roundRect(8, 12, W - 16, H - 14, 36), hex(0x000000, 0.18f));
    Sdf body = roundRect(6, 4, W - 12, H - 14, 36);
    cv.fill(body, cream);
    cv.fillClipped(roundRect(0, 0, band, H, 0), vertical(0, lighten(amber, 0.2f), H, amber), body);
    cv.fillClipped(roundRect(band, 0, 6, H, 0), solid(darken(amber, 0.3f)), body);
    cv.stroke(body, 5, darken(amber, 0.45f));
    // The mark: a white disc with an amber "!".
    const float cx = band / 2 + 4, cy = (H - 10) / 2;
    cv.fill(circle(cx, cy, 38), hex(0xffffff));
    cv.fill(capsule(cx, cy - 21, cx, cy + 6, 7), darken(amber, 0.25f));
    cv.fill(circle(cx, cy + 22, 7), darken(amber, 0.25f));
    return cv;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> noticePictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    out.emplace_back("ui/status_notice_panel", statusNoticePanel());
    return out;
}

}  // namespace assetgen
