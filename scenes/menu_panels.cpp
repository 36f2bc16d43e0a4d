// The two menu panels. Both start at 0.6 of their size, where their pop-in grows from,
// over a dim layer that keeps taps off what lies beneath. Entry labels are written by
// the panel's own component in the device language.
#include "scenes/menu_panels.h"

#include "ads/consent_menu_entry.h"
#include "menus/menu_entries.h"
#include "menus/menu_panel.h"
#include "review/review_menu_entry.h"
#include "scenes/connections.h"
#include "scenes/menu_progress_section.h"
#include "scenes/popup_parts.h"
#include "scenes/review_templates.h"

namespace tp::scenes {
namespace {

constexpr float kStartScale = 0.6f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.17f, 0.18f, 0.23f, 1};
constexpr Vec2 kEntrySize{560, 104};

// A wide entry: its picture, its label (written by the panel's component through
// `label`) and its tap, handled by its own entry component `Entry` (none: inert).
template <typename Entry, typename Panel>
ObjectDef entry(std::string name, Vec3 at, ComponentRef<Text> Panel::*label, void (MenuEntryButton::*tap)()) {
  ObjectDef e = text_button(std::move(name), at, kEntrySize, "ui/menu_entry");
  e.child(label_def("Label", {}, 38, {kEntrySize.x - 32, kEntrySize.y - 16}, kWhite).with(text_into(label)));
  if (tap) {
    e.add<Entry>();
    e.with(tap_calls<Entry>(tap));
  }
  return e;
}

template <typename Entry>
ObjectDef close_mark(Vec3 at) {
  ObjectDef c = ObjectDef("close_btn").at(at).add<Image>([](Image& i) {
    i.picture = "ui/close_mark";
    i.size = {96, 96};
  });
  c.add<Entry>();
  c.with(tap_calls<Entry>(&MenuEntryButton::on_close_tap, {kMinTouch, kMinTouch}));
  c.with(closes_on_back());
  return c;
}

// The review entry opens the rating dialog over the board and closes the menu.
ObjectDef review_entry(Vec3 at) {
  ObjectDef e = entry<MainMenuEntry>("Review_btn", at, &MainMenuPanel::reviewText, nullptr);
  e.add<ReviewMenuEntry>([dialog = review_templates().dialog](ReviewMenuEntry& s) { s.dialog = dialog; });
  e.with(tap_calls(&ReviewMenuEntry::on_tap));
  return e;
}

}  // namespace

// The main-scene panel stands clear of the banner, which covers the bottom 15 % of the
// screen (its foot at -370, as the how-to page's), and its entries stand a fingertip's
// touch area apart (kMinTouch), so each takes its own touches.
Template main_menu_panel() {
  constexpr float kColumn = -410;
  constexpr float kSections = 12;  // the middle of the two sections, below the title band
  constexpr float kTitleBand = 455;
  constexpr float kFirstEntry = 225;
  auto entry_y = [](int k) { return kFirstEntry - static_cast<float>(k) * kMinTouch; };
  ObjectDef root =
      ObjectDef("SET_menu_panel")
          .tagged("Set_menu")
          .scaled({kStartScale, kStartScale, 1})
          .add<MainMenuPanel>([](MainMenuPanel& m) { m.consent_applies = scenes::consent_applies; })
          .child(popup_backdrop(kStartScale))
          .child(ObjectDef("Panel").at({0, 70, 0}).add<Image>([](Image& i) {
            i.picture = "ui/menu_panel";
            i.size = {1640, 880};
          }))
          .child(
              label_def("SetText", {0, kTitleBand, 0}, 56, {900, 84}, kWhite).with(text_into(&MainMenuPanel::SetText)))
          .child(ObjectDef("SupportSection").at({kColumn, kSections, 0}).add<Image>([](Image& i) {
            i.picture = "ui/menu_section";
            i.size = kProgressSectionSize;
          }))
          .child(
              label_def("titleText", {kColumn, 335, 0}, 44, {700, 70}, kInk).with(text_into(&MainMenuPanel::titleText)))
          .child(entry<MainMenuEntry>("TOPIRO_btn", {kColumn, entry_y(0), 0}, &MainMenuPanel::topiroText,
                                      &MenuEntryButton::open_maker_site))
          .child(entry<MainMenuEntry>("PP_btn", {kColumn, entry_y(1), 0}, &MainMenuPanel::ppText,
                                      &MenuEntryButton::open_privacy_policy))
          .child(entry<MainMenuEntry>("Inquiry_btn", {kColumn, entry_y(2), 0}, &MainMenuPanel::inquiryText,
                                      &MenuEntryButton::open_inquiry_form))
          .child(review_entry({kColumn, entry_y(3), 0}))
          // The consent entry, shown only where consent applies (see MainMenuPanel).
          .child(text_button("GDPR_btn", {kColumn, entry_y(4), 0}, kEntrySize, "ui/menu_entry")
                     .add<ConsentMenuEntry>()
                     .with(tap_calls(&ConsentMenuEntry::on_tap))
                     .with(object_into(&MainMenuPanel::GDPR_btn)))
          .child(label_def("GDPR_Text", {kColumn, entry_y(4), 0}, kSmallestFontSize,
                           {kEntrySize.x - 32, kEntrySize.y - 16}, kWhite)
                     .with(text_into(&MainMenuPanel::gdprText))
                     .with(object_into(&MainMenuPanel::GDPR_Text)))
          .child(menu_progress_section())
          .child(close_mark<MainMenuEntry>({750, kTitleBand, 0}));
  return make_template(std::move(root));
}

Template title_menu_panel() {
  return make_template(
      ObjectDef("SET_menu_Title_panel")
          .tagged("Set_menu")
          .scaled({kStartScale, kStartScale, 1})
          .add<TitleMenuPanel>()
          .child(popup_backdrop(kStartScale))
          .child(ObjectDef("Panel").add<Image>([](Image& i) {
            i.picture = "ui/menu_panel_title";
            i.size = {900, 640};
          }))
          .child(label_def("titleText", {0, 265, 0}, 56, {640, 84}, kWhite).with(text_into(&TitleMenuPanel::titleText)))
          .child(entry<TitleMenuEntry>("TOPIRO_btn", {0, 90, 0}, &TitleMenuPanel::topiroText,
                                       &MenuEntryButton::open_maker_site))
          .child(entry<TitleMenuEntry>("PP_btn", {0, -40, 0}, &TitleMenuPanel::ppText,
                                       &MenuEntryButton::open_privacy_policy))
          .child(entry<TitleMenuEntry>("Inquiry_btn", {0, -170, 0}, &TitleMenuPanel::inquiryText,
                                       &MenuEntryButton::open_inquiry_form))
          .child(close_mark<TitleMenuEntry>({380, 265, 0})));
}

}  // namespace tp::scenes
