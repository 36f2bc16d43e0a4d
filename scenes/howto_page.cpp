// The how-to page: a wide panel over a dimmed screen, its title in the band, the text
// under it, a small picture of a swap, and the close button at the foot. It starts at
// 0.6 of its size, where its pop-in grows from.
#include "scenes/howto_page.h"

#include "menus/howto.h"
#include "scenes/connections.h"
#include "scenes/popup_parts.h"

namespace tp::scenes {

namespace {
constexpr float kStartScale = 0.6f;
constexpr Color kCreamInk{0.17f, 0.18f, 0.23f, 1};
}  // namespace

Template howto_page(bool japanese) {
  return make_template(
      ObjectDef(japanese ? "howto_j" : "howto_e")
          .tagged("howto")
          .scaled({kStartScale, kStartScale, 1})
          .add<HowtoPage>()
          .child(popup_backdrop(kStartScale))
          // The panel's foot and its close button stay above the banner, which covers the
          // bottom 15 % of the screen.
          .child(ObjectDef("Panel").at({0, 30, 0}).add<Image>([](Image& i) {
            i.picture = "ui/howto_panel";
            i.size = {1400, 800};
          }))
          .child(
              label_def("titleText", {0, 372, 0}, 60, {1100, 90}, {1, 1, 1, 1}).with(text_into(&HowtoPage::titleText)))
          .child(ObjectDef("Picture").at({0, 190, 0}).add<Image>([](Image& i) {
            i.picture = "ui/howto_art";
            i.size = {720, 180};
          }))
          .child(label_def("mainText", {0, -80, 0}, kSmallestFontSize, {1300, 360}, kCreamInk, TextAlign::Left)
                     .with(text_into(&HowtoPage::mainText)))
          .child(
              text_button("close_btn", {0, -300, 0}, {320, 104}, "ui/button", "閉じる", "Close", 44)
                  .add<HowtoCloseButton>([](HowtoCloseButton& c) { c.find_interstitial = scenes::find_interstitial; })
                  .with(tap_calls(&HowtoCloseButton::on_tap))
                  .with(closes_on_back())));
}

}  // namespace tp::scenes
