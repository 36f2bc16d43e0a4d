// Builds the rating dialog, its stars and buttons. The stars are copies of their own
// under "Canvas", not children of the dialog, so each template carries its place; they
// are laid over the dialog's empty middle band.
#include "scenes/review_templates.h"

#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "review/already_reviewed_button.h"
#include "review/rate_button.h"
#include "review/rating_dialog_close.h"
#include "review/rating_dialog_pop_in.h"
#include "review/rating_star.h"
#include "review/review_schedule.h"
#include "review/review_state.h"
#include "review/star_button.h"
#include "scenes/popup_parts.h"

namespace tp::scenes {
namespace {

// Builds the templates for asking the player for a rating and hands them to the components that
// copy them in. review_templates makes the dialog in two languages, bundles the pair with one
// shared set of stars, and gives that bundle to the star button as well. store_review_manager then
// puts two components on one object: ReviewState receives the rate buttons, ReviewSchedule the
// dialog and the star button. Each tap is bound to a component on the tapped object itself.
constexpr Color kInk{0.17f, 0.18f, 0.23f, 1};  // the pop-ups' ink
constexpr Color kWhite{1, 1, 1, 1};

// Only the pointer is captured, and it is read when the setup runs, so the text must outlive the
// template. The callers here pass string literals, which do; a temporary string's c_str() would
// not.
ObjectDef label(std::string name, Vec3 at, const char* text, float font_size, Vec2 size, Color color) {
  return label_def(std::move(name), at, font_size, size, color).with([text](GameObject& o) {
    o.get<Text>()->text = text;
  });
}

// A plate with its caption in the template's own language; a tap runs `act` of T.
template <typename T>
ObjectDef button(std::string name, Vec3 at, std::string picture, Vec2 size, const char* caption, float font_size,
                 void (T::*act)()) {
  // The component is added along with the plate because tap_calls searches the object and its
  // ancestors for a T, and binds nothing if it finds none.
  return text_button(std::move(name), at, size, std::move(picture))
      .template add<T>()
      .with(tap_calls(act))
      .child(label("Label", {0, 4, 0}, caption, font_size, {size.x - 30, size.y - 20}, kWhite));
}

// The two tables below fill these fields by position. All four have the same type, so texts in the
// wrong order would still compile.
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

Template rating_dialog(const DialogTexts& t) {
  return make_template(
      ObjectDef("review")
          .tagged("review")
          .scaled({0.6f, 0.6f, 1})  // where the pop-in starts from
          .add<RatingDialogPopIn>()
          .child(popup_backdrop(0.6f))
          .child(ObjectDef("Panel").add<Image>([](Image& i) {
            // The message ends at y = 180 - 55 = 125 and the buttons begin at -255 + 55 = -200.
            // The band between them is left for the stars, so moving either affects where the
            // stars fit.
            i.picture = "ui/review_panel";
            i.size = {1100, 720};
          }))
          .child(label("titleText", {0, 300, 0}, t.title, 52, {1000, 80}, kWhite))
          .child(label("mainText", {0, 180, 0}, t.message, kSmallestFontSize, {1020, 110}, kInk))
          .child(button<AlreadyReviewedButton>("review_sumi_btn", {-250, -255, 0}, "ui/button", {420, 110}, t.reviewed,
                                               40, &AlreadyReviewedButton::on_tap))
          .child(button<RatingDialogCloseButton>("review_close_btn", {250, -255, 0}, "ui/button", {420, 110}, t.close,
                                                 40, &RatingDialogCloseButton::on_tap)
                     .with(closes_on_back())));
}

Template rate_button(const char* caption) {
  return make_template(
      button<RateButton>("RATE_btn", {0, -105, 0}, "ui/rate_btn", {420, 128}, caption, 44, &RateButton::on_tap)
          .tagged("RATE_btn"));
}

using StarAct = void (RatingStar::*)();
// One method for each place, since tap_calls binds methods without arguments and the place can't
// be passed along. Both tables are indexed by place - 1.
constexpr StarAct kUnlitActs[5] = {&RatingStar::tap_unlit_1, &RatingStar::tap_unlit_2, &RatingStar::tap_unlit_3,
                                   &RatingStar::tap_unlit_4, &RatingStar::tap_unlit_5};
constexpr StarAct kLitActs[5] = {&RatingStar::tap_lit_1, &RatingStar::tap_lit_2, &RatingStar::tap_lit_3,
                                 &RatingStar::tap_lit_4, &RatingStar::tap_lit_5};

// `place` runs from 1 to 5. The tag serves as the object's name too, and differs between the lit
// and unlit star of the same place.
Template star(bool lit, int place) {
  const std::string tag = lit ? lit_star_tag(place) : unlit_star_tag(place);
  // A lit star at place 4 takes kLitActs[3], which is tap_lit_4, and kStarX[3] for its position.
  const StarAct act = (lit ? kLitActs : kUnlitActs)[place - 1];
  const float size = ReviewLayout::kStarSize;
  return make_template(ObjectDef(tag)
                           .tagged(tag)
                           .at({ReviewLayout::kStarX[place - 1], ReviewLayout::kStarY, 0})
                           .add<Image>([lit, size](Image& i) {
                             i.picture = lit ? "ui/star_on" : "ui/star_off";
                             i.size = {size, size};
                           })
                           .add<RatingStar>()
                           .with(tap_calls(act)));
}

}  // namespace

ReviewTemplates review_templates() {
  // Filled completely before the dialog is put together. The set is held by a shared pointer, so
  // copies of the dialog bundle refer to these same ten templates instead of repeating them.
  auto stars = std::make_shared<StarTemplates>();
  for (int place = 1; place <= 5; ++place) {
    stars->unlit[place - 1] = star(false, place);
    stars->lit[place - 1] = star(true, place);
  }
  ReviewTemplates t;
  // Must come before star_btn is built: its setup captures a copy of t.dialog at that point, and
  // an earlier capture would hold an empty bundle.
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
                                 .add<StarButton>([d = t.dialog](StarButton& s) { s.dialog = d; })
                                 .with(tap_calls(&StarButton::on_tap)));
  return t;
}

// Both setups capture `t` by value, so the definition stays usable after the caller's
// ReviewTemplates is gone. The two flags are passed on to the schedule unchanged.
ObjectDef store_review_manager(const ReviewTemplates& t, bool force_2kai, bool force_3kai) {
  return ObjectDef("StoreReviewManager")
      .add<ReviewState>([t](ReviewState& m) {
        m.RATE_btn_j = t.RATE_btn_j;
        m.RATE_btn_e = t.RATE_btn_e;
      })
      .add<ReviewSchedule>([t, force_2kai, force_3kai](ReviewSchedule& c) {
        c.ForceTest_2kai = force_2kai;
        c.ForceTest_3kai = force_3kai;
        c.dialog = t.dialog;
        c.star_btn = t.star_btn;
      });
}

}  // namespace tp::scenes
