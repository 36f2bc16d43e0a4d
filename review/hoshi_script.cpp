// Star taps: the row after each tap, the low-rating flag, and leaving for the store.
#include "review/hoshi_script.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"

namespace tp {

// Handles the taps on one star, which either redraw the row or leave the dialog for the store. A
// row change removes the tapped star and lets show_star_row settle all five places, passing on
// this star's template set. Leaving resumes the board first, then clears the dialog and opens the
// link. Calls to the manager are skipped when none was found on the first frame.
void hoshi_Script::light_up_to(int place) {
  scene().remove(self());
  show_star_row(scene(), stars, place);
  if (partners.anotherScript) {
    // hyouka_Script reads this flag at its own tap, where 1 selects the feedback page instead of
    // the store.
    partners.anotherScript->review_set_low = 1;
    partners.anotherScript->Review_on();
  }
}

// Leaves the flag and the rate button alone: going from three stars down to two is still a low
// rating, so both remain right.
void hoshi_Script::dim_down_to(int place) {
  scene().remove(self());
  show_star_row(scene(), stars, place);
}

void hoshi_Script::leave_for_store() {
  partners.resume_board();
  review_tobu();
}

void hoshi_Script::onClickAct04() { leave_for_store(); }

void hoshi_Script::onClickAct05() {
  leave_for_store();
  services().log("実行したにゃ〜");
}

// Does not touch the pause flag, so a direct call leaves the board paused; leave_for_store resumes
// it beforehand.
void hoshi_Script::review_tobu() {
  remove_all_stars(scene());
  services().log("実行したにゃ〜");
  remove_rate_button(scene());
  remove_dialog(scene());
  android_Rev_link = current_store_link(scene());
  open_review_link(scene(), android_Rev_link, "android_Rev_link");
}

void hoshi_Script::CallFunction_00() { partners.resume_board(); }

void hoshi_Script::CallFunction() {
  if (partners.anotherScript) partners.anotherScript->Review_on();
}

void hoshi_Script::SetValue2(int value) {
  if (partners.anotherScript) partners.anotherScript->review_set_low = value;
}

void hoshi_Script::inspect(Inspector& in) {
  in.field("android_Rev_link", android_Rev_link);
  partners.inspect(in);
  in.method("onClickAct01", [this] { onClickAct01(); });
  in.method("onClickAct02", [this] { onClickAct02(); });
  in.method("onClickAct03", [this] { onClickAct03(); });
  in.method("onClickAct04", [this] { onClickAct04(); });
  in.method("onClickAct05", [this] { onClickAct05(); });
  in.method("onClickAct1", [this] { onClickAct1(); });
  in.method("onClickAct2", [this] { onClickAct2(); });
  in.method("onClickAct3", [this] { onClickAct3(); });
  in.method("onClickAct4", [this] { onClickAct4(); });
  in.method("onClickAct5", [this] { onClickAct5(); });
  in.method("review_tobu", [this] { review_tobu(); });
  in.method("CallFunction_00", [this] { CallFunction_00(); });
  in.method("CallFunction", [this] { CallFunction(); });
}

}  // namespace tp
