// Star taps: the row after each tap, the low-rating flag, and leaving for the store.
#include "review/rating_star.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"

namespace tp {

// Turns a star tap into either a redrawn row or a trip to the store. Lighting or dimming removes
// the tapped star and lets show_star_row rebuild the row from the shared set; lighting also raises
// the low-rating flag and puts up the rate button. The store path resumes the board, clears the
// dialog's objects and then opens the link.
void RatingStar::light_up_to(int place) {
  scene().remove(self());
  show_star_row(scene(), stars, place);
  if (partners.anotherScript) {
    partners.anotherScript->review_set_low = 1;
    // Replaces a button already there, so tapping place 1 and then place 3 does not stack two.
    partners.anotherScript->put_up_rate_button();
  }
}

void RatingStar::dim_down_to(int place) {
  scene().remove(self());
  // A tap on lit place 2 leaves 1 and 2 lit and 3 to 5 unlit. The flag and the rate button are not
  // touched here.
  show_star_row(scene(), stars, place);
}

void RatingStar::leave_for_store() {
  // go_to_store does not resume the board itself, so it is done here first.
  partners.resume_board();
  go_to_store();
}

void RatingStar::tap_unlit_4() { leave_for_store(); }

void RatingStar::tap_unlit_5() {
  leave_for_store();
  services().log("実行したにゃ〜");
}

void RatingStar::go_to_store() {
  remove_all_stars(scene());
  services().log("実行したにゃ〜");
  remove_rate_button(scene());
  remove_dialog(scene());
  // The dialog is already gone by now; an empty link only adds a log line.
  android_Rev_link = current_store_link(scene());
  open_review_link(scene(), android_Rev_link, "android_Rev_link");
}

void RatingStar::resume_board() { partners.resume_board(); }

void RatingStar::put_up_rate_button() {
  if (partners.anotherScript) partners.anotherScript->put_up_rate_button();
}

void RatingStar::set_low_rating(int value) {
  if (partners.anotherScript) partners.anotherScript->review_set_low = value;
}

void RatingStar::inspect(Inspector& in) {
  in.field("android_Rev_link", android_Rev_link);
  partners.inspect(in);
  in.method("onClickAct01", [this] { tap_unlit_1(); });
  in.method("onClickAct02", [this] { tap_unlit_2(); });
  in.method("onClickAct03", [this] { tap_unlit_3(); });
  in.method("onClickAct04", [this] { tap_unlit_4(); });
  in.method("onClickAct05", [this] { tap_unlit_5(); });
  in.method("onClickAct1", [this] { tap_lit_1(); });
  in.method("onClickAct2", [this] { tap_lit_2(); });
  in.method("onClickAct3", [this] { tap_lit_3(); });
  in.method("onClickAct4", [this] { tap_lit_4(); });
  in.method("onClickAct5", [this] { tap_lit_5(); });
  in.method("review_tobu", [this] { go_to_store(); });
  in.method("CallFunction_00", [this] { resume_board(); });
  in.method("CallFunction", [this] { put_up_rate_button(); });
}

}  // namespace tp
