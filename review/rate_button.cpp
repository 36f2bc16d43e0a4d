// The rate action.
#include "review/rate_button.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "review/rating_dialog.h"

namespace tp {

void RateButton::take_links() {
  android_Rev_link = current_store_link(scene());
  TOPI_and_Rev = current_feedback_link(scene());
}

void RateButton::on_first_frame() {
  take_links();
  partners.find(scene());
}

// Unlike the already-reviewed button, this tap never calls mark_reviewed.
void RateButton::on_tap() {
  partners.resume_board();
  // The flag is copied before the dialog is taken down and the page is chosen from the copy. With
  // no manager it is 0, which leads to the store page.
  review_set_low = partners.anotherScript ? partners.anotherScript->review_set_low : 0;
  remove_all_stars(scene());
  remove_rate_button(scene());
  remove_dialog(scene());
  take_links();
  // Exactly 1 selects the feedback page; every other value goes to the store.
  if (review_set_low == 1) {
    services().log("とぴろに飛ぶ");
    open_review_link(scene(), TOPI_and_Rev, "TOPI_and_Rev");
  } else {
    services().log("googleレビューへ飛ぶ");
    open_review_link(scene(), android_Rev_link, "android_Rev_link");
  }
}

// Resumes the board only; the stars, the button and the dialog stay up.
void RateButton::resume_board() { partners.resume_board(); }

void RateButton::inspect(Inspector& in) {
  in.field("android_Rev_link", android_Rev_link);
  in.field("TOPI_and_Rev", TOPI_and_Rev);
  in.field("review_set_low", review_set_low);
  partners.inspect(in);
  in.method("onClickAct", [this] { on_tap(); });
  in.method("CallFunction_00", [this] { resume_board(); });
}

}  // namespace tp
