// House ads in the game's own look: a sky or dusk field, a train of the catalogue, and a
// strong border so that an ad never passes for part of the board. The words of the ads
// are labels drawn by the game, in the device's language.
#include "ad_pictures.h"

#include <cmath>

#include "trains.h"

namespace assetgen {
namespace {

const Color kInk = hex(0x2b2f3a);
const Color kCream = hex(0xfff8e8);
const Color kGold = hex(0xf6c343);

struct Theme {
    Color top, low, frame;
    int category, train;
};
const Theme kThemes[] = {
    {hex(0x8fd0f5), hex(0xeaf7ff), hex(0x2f6fc0), 0, 1},
    {hex(0xffd9a0), hex(0xfff4e0), hex(0xd9622b), 1, 2},
    {hex(0xb8e6b0), hex(0xf1fbe9), hex(0x3c9a5a), 2, 0},
};

Canvas bannerAd(const Theme& t) {
    Canvas cv(1920, 162);
    cv.fill(roundRect(-2, -2, 1924, 166, 0), vertical(0, t.top, 162, t.low));
    cv.stroke(roundRect(3, 3, 1914, 156, 6), 6, t.frame);
    // Rails and the train on the right, clear of the words in the middle.
    cv.fill(roundRect(1380, 136, 520, 5, 2), hex(0x8d96a3));
    for (float x = 1390; x < 1900; x += 28) cv.fill(roundRect(x, 140, 14, 8, 2), hex(0xa08a70, 0.8f));
    const Canvas icon = drawIcon(catalogue()[t.category].trains[t.train]);
    cv.blit(icon, 1420, 40, 440, 110);
    return cv;
}

Canvas interstitialAd(const Theme& t) {
    Canvas cv(1920, 1080);
    cv.fill(roundRect(-2, -2, 1924, 1084, 0), vertical(0, darken(t.frame, 0.45f), 1080, darken(t.frame, 0.15f)));
    // A big rounded picture field with the train crossing it.
    Sdf field = roundRect(260, 150, 1400, 620, 48);
    cv.fill(roundRect(266, 166, 1400, 620, 48), hex(0x000000, 0.25f));
    cv.fill(field, vertical(150, t.top, 770, t.low));
    cv.fillClipped(ellipse(700, 900, 900, 260), solid(hex(0x9ccf9f)), field);
    cv.fillClipped(ellipse(1400, 920, 800, 240), solid(hex(0x86c08a)), field);
    cv.fill(roundRect(300, 628, 1320, 10, 4), hex(0x8d96a3));
    for (float x = 310; x < 1610; x += 40) cv.fill(roundRect(x, 636, 20, 12, 3), hex(0xa08a70, 0.9f));
    const auto& lv = catalogue()[t.category].trains[t.train];
    for (int e = 0; e < 3; ++e) cv.blit(drawCar(lv, e), 390 + e * 380.0f, 450, 380, 190);
    cv.stroke(field, 8, kCream);
    return cv;
}

Canvas halfSize(const Canvas& full) {
    Canvas half(full.width() / 2, full.height() / 2);
    half.blit(full, 0, 0, static_cast<float>(half.width()), static_cast<float>(half.height()));
    return half;
}

Canvas adBadge() {
    Canvas cv(224, 104);
    cv.fill(roundRect(4, 8, 216, 92, 22), darken(kGold, 0.45f));
    cv.fill(roundRect(4, 4, 216, 90, 22), kGold);
    cv.stroke(roundRect(4, 4, 216, 90, 22), 4, darken(kGold, 0.5f));
    return cv;
}

Canvas closeButton() {
    Canvas cv(128, 128);
    cv.fill(circle(64, 66, 58), hex(0x000000, 0.35f));
    cv.fill(circle(64, 62, 56), hex(0xffffff));
    cv.stroke(circle(64, 62, 56), 5, kInk);
    cv.fill(capsule(40, 38, 88, 86, 9), kInk);
    cv.fill(capsule(88, 38, 40, 86, 9), kInk);
    return cv;
}

// The consent form: a cream panel with a navy title band, the shield of privacy on it.
Canvas consentPanel() {
    Canvas cv(1200, 800);
    const Color band = hex(0x2e4f86);
    cv.fill(roundRect(10, 18, 1180, 776, 44), hex(0x000000, 0.22f));
    Sdf body = roundRect(6, 6, 1188, 776, 44);
    cv.fill(body, kCream);
    cv.fillClipped(roundRect(0, 0, 1200, 120, 0), vertical(0, lighten(band, 0.2f), 120, band), body);
    cv.fillClipped(roundRect(0, 120, 1200, 6, 0), solid(darken(band, 0.3f)), body);
    cv.stroke(body, 6, darken(band, 0.3f));
    // A small shield beside the title.
    Sdf shield = unite(roundRect(60, 26, 64, 40, 8), polygon({{60, 60}, {124, 60}, {92, 100}}));
    cv.fill(shield, kGold);
    cv.fill(capsule(78, 60, 90, 72, 5), band);
    cv.fill(capsule(90, 72, 110, 46, 5), band);
    return cv;
}

Canvas choiceButton(Color face) {
    Canvas cv(400, 130);
    cv.fill(roundRect(4, 14, 392, 112, 48), darken(face, 0.35f));
    cv.fill(roundRect(4, 4, 392, 112, 48), vertical(4, lighten(face, 0.25f), 116, face));
    cv.fill(roundRect(30, 12, 340, 30, 15), hex(0xffffff, 0.3f));
    cv.stroke(roundRect(4, 4, 392, 112, 48), 3, withAlpha(darken(face, 0.45f), 0.6f));
    return cv;
}

Canvas testmodeNotice() {
    Canvas cv(420, 84);
    cv.fill(roundRect(2, 2, 416, 80, 40), hex(0xc0392b, 0.92f));
    cv.stroke(roundRect(8, 8, 404, 68, 34), 3, hex(0xffffff, 0.7f));
    return cv;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> adPictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    for (int i = 0; i < 3; ++i) {
        out.emplace_back("ads/house_banner_" + std::to_string(i + 1), bannerAd(kThemes[i]));
        out.emplace_back("ads/house_interstitial_" + std::to_string(i + 1), halfSize(interstitialAd(kThemes[i])));
    }
    out.emplace_back("ads/ad_badge", adBadge());
    out.emplace_back("ads/close_button", closeButton());
    out.emplace_back("ads/consent_panel", consentPanel());
    out.emplace_back("ads/consent_yes", choiceButton(hex(0x2e9e6a)));
    out.emplace_back("ads/consent_no", choiceButton(hex(0x6b7a90)));
    out.emplace_back("ads/testmode_notice", testmodeNotice());
    return out;
}

}  // namespace assetgen
