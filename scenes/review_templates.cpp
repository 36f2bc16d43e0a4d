// Builds the rating dialog, its stars and buttons. The stars are copies of their own
// under "Canvas", not children of the dialog, so each template carries its place; they
// are laid over the dialog's empty middle band.
#include "scenes/review_templates.h"

#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "review/hoshi_script.h"
#include "review/hyouka_script.h"
#include "review/hyouka_sumi_script.h"
#include "review/popup_script_review.h"
#include "review/star_btn_script.h"
#include "review/store_review_manager.h"
#include "review/store_review_manager_controller.h"
#include "review/tap_close2_script.h"
#include "scenes/popup_parts.h"

namespace tp::scenes {
namespace {

// Describes the rating prompt as templates plus one object tree; nothing is placed in a scene
// here. The helpers label and button attach text and taps, rating_dialog, rate_button and star
// assemble objects with them, and review_templates gathers the results into one bundle.
// store_review_manager takes that finished bundle and splits it between its two components. The
// dialog templates go both to the star button and to the schedule, so either can open the same
// dialog.
constexpr Color kInk{0.17f, 0.18f, 0.23f, 1};  // the pop-ups' ink
constexpr Color kWhite{1, 1, 1, 1};

// Captures the pointer, not the characters, and reads it only when an object is built from the
// description. The text must therefore outlive the template, as string literals do.
ObjectDef label(std::string name, Vec3 at, const char* text, float font_size, Vec2 size, Color color) {
  return label_def(std::move(name), at, font_size, size, color).with([text](GameObject& o) {
    o.get<Text>()->text = text;
  });
}

// A plate with its caption in the template's own language; a tap runs `act` of T.
template <typename T>
ObjectDef button(std::string name, Vec3 at, std::string picture, Vec2 size, const char* caption, float font_size,
                 void (T::*act)()) {
  // T goes on the same object as the tap, because act is one of its member functions. The caption
  // box is inset from the plate: a 420 x 110 plate gets a 390 x 90 label, raised by 4.
  return text_button(std::move(name), at, size, std::move(picture))
      .template add<T>()
      .with(tap_calls(act))
      .child(label("Label", {0, 4, 0}, caption, font_size, {size.x - 30, size.y - 20}, kWhite));
}

struct DialogTexts {
  const char* title;
  const char* message;
  const char* reviewed;
  const char* close;
};
constexpr DialogTexts kDialog_j{
    "このゲームを評価してください",
    "いつも遊んでいただきありがとうございます！<BR>よろしければ星をタップして評価してください", "レビュー済み",
    "閉じる"};
constexpr DialogTexts kDialog_e{"Please rate this game",
                                "Thank you for playing!<BR>If you enjoy it, tap a star to rate it.", "Already reviewed",
                                "Close"};

// Only the pointers inside t are passed on, so t itself need not outlive the call. The root and
// popup_backdrop are given the same 0.6 and should change together. At full scale the message ends
// at y 125 and the bottom buttons start at -200; the stars and the rate button have to fit
// between.
Template rating_dialog(const DialogTexts& t) {
  return make_template(
      ObjectDef("review")
          .tagged("review")
          .scaled({0.6f, 0.6f, 1})  // where the pop-in starts from
          .add<PopUp_Script_review>()
          .child(popup_backdrop(0.6f))
          .child(ObjectDef("Panel").add<Image>([](Image& i) {
            i.picture = "ui/review_panel";
            i.size = {1100, 720};
          }))
          .child(label("titleText", {0, 300, 0}, t.title, 52, {1000, 80}, kWhite))
          .child(label("mainText", {0, 180, 0}, t.message, 34, {1020, 110}, kInk))
          .child(button<hyouka_sumi_Script>("review_sumi_btn", {-250, -255, 0}, "ui/button", {420, 110}, t.reviewed, 40,
                                            &hyouka_sumi_Script::onClickAct))
          .child(button<tap_close2_Script>("review_close_btn", {250, -255, 0}, "ui/button", {420, 110}, t.close, 40,
                                           &tap_close2_Script::onClickAct)
                     .with(closes_on_back())));
}

// Centred at -105 and 128 high, it spans -41 to -169, below the stars' lower edge at -30 and above
// the dialog buttons' top at -200. Both languages share one name and tag, so a lookup by tag works
// for either.
Template rate_button(const char* caption) {
  return make_template(button<hyouka_Script>("RATE_btn", {0, -105, 0}, "ui/rate_btn", {420, 128}, caption, 44,
                                             &hyouka_Script::onClickAct)
                           .tagged("RATE_btn"));
}

using StarAct = void (hoshi_Script::*)();
// Ordered by place from left to right, since star() picks the handler by index; swapping two
// entries would make a star act for the wrong place.
constexpr StarAct kUnlitActs[5] = {&hoshi_Script::onClickAct01, &hoshi_Script::onClickAct02,
                                   &hoshi_Script::onClickAct03, &hoshi_Script::onClickAct04,
                                   &hoshi_Script::onClickAct05};
constexpr StarAct kLitActs[5] = {&hoshi_Script::onClickAct1, &hoshi_Script::onClickAct2, &hoshi_Script::onClickAct3,
                                 &hoshi_Script::onClickAct4, &hoshi_Script::onClickAct5};

// place runs from 1 to 5 and is reduced by one for each array. For example, star(false, 3) takes
// onClickAct03 and x = 0. The tag also serves as the object's name.
Template star(bool lit, int place) {
  const std::string tag = lit ? lit_star_tag(place) : unlit_star_tag(place);
  const StarAct act = (lit ? kLitActs : kUnlitActs)[place - 1];
  const float size = ReviewLayout::kStarSize;
  return make_template(ObjectDef(tag)
                           .tagged(tag)
                           .at({ReviewLayout::kStarX[place - 1], ReviewLayout::kStarY, 0})
                           .add<Image>([lit, size](Image& i) {
                             i.picture = lit ? "ui/star_on" : "ui/star_off";
                             // At 140 wide and 150 apart, neighbouring stars keep a gap of 10, so
                             // their tap areas do not overlap.
                             i.size = {size, size};
                           })
                           .add<hoshi_Script>()
                           .with(tap_calls(act)));
}

}  // namespace

ReviewTemplates review_templates() {
  // Held by shared pointer, so both languages and each copy of the dialog bundle refer to one set
  // of ten stars.
  auto stars = std::make_shared<StarTemplates>();
  for (int place = 1; place <= 5; ++place) {
    stars->unlit[place - 1] = star(false, place);
    stars->lit[place - 1] = star(true, place);
  }
  ReviewTemplates t;
  // Has to be filled before star_btn is made: that button's setup captures a copy of t.dialog at
  // that moment and would not see a later assignment.
  t.dialog = {rating_dialog(kDialog_j), rating_dialog(kDialog_e), stars};
  t.RATE_btn_j = rate_button("評価する");
  t.RATE_btn_e = rate_button("Rate");
  t.star_btn = make_template(ObjectDef("star_btn")
                                 .tagged("star_btn")
                                 .at({440, 462, 0})  // in the bar of buttons along the top
                                 .add<Image>([](Image& i) {
                                   i.picture = "ui/star_btn";
                                   i.size = {120, 120};
                                 })
                                 .add<Star_btn_Script>([d = t.dialog](Star_btn_Script& s) { s.dialog = d; })
                                 .with(tap_calls(&Star_btn_Script::onClickAct)));
  return t;
}

// The setup functions capture t by value because they run when the object is built, by which time
// the caller's bundle may be gone.
ObjectDef store_review_manager(const ReviewTemplates& t, bool force_2kai, bool force_3kai) {
  return ObjectDef("StoreReviewManager")
      .add<StoreReviewManager>([t](StoreReviewManager& m) {
        m.RATE_btn_j = t.RATE_btn_j;
        m.RATE_btn_e = t.RATE_btn_e;
      })
      .add<StoreReviewManager_controller>([t, force_2kai, force_3kai](StoreReviewManager_controller& c) {
        c.ForceTest_2kai = force_2kai;
        c.ForceTest_3kai = force_3kai;
        c.dialog = t.dialog;
        c.star_btn = t.star_btn;
      });
}

}  // namespace tp::scenes
