// The close action.
#include "review/tap_close2_script.h"

#include "platform/engine/scene.h"
#include "review/rating_dialog.h"
#include "startup/popup.h"

namespace tp {

// Closes the rating dialog without opening a page. The tap resumes the board, clears the stars and
// the rate button, resets the low-rating flag and removes the dialog last. A missing manager or
// sound source only skips its own step.
void tap_close2_Script::on_first_frame() {
  partners.find(scene());
  SE_script = popup::find_sounds(scene());
}

void tap_close2_Script::onClickAct() {
  partners.resume_board();
  remove_all_stars(scene());
  popup_close_se();
  remove_rate_button(scene());
  // The flag is held by the manager, not the dialog, so a 1 left here would carry over to the next
  // dialog.
  if (partners.anotherScript) partners.anotherScript->review_set_low = 0;
  remove_dialog(scene());
}

void tap_close2_Script::CallFunction_00() { partners.resume_board(); }

void tap_close2_Script::SetValue2(int value) {
  if (partners.anotherScript) partners.anotherScript->review_set_low = value;
}

void tap_close2_Script::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

void tap_close2_Script::inspect(Inspector& in) {
  partners.inspect(in);
  in.field("SE_script", SE_script);
  in.method("onClickAct", [this] { onClickAct(); });
  in.method("CallFunction_00", [this] { CallFunction_00(); });
  in.method("popup_close_se", [this] { popup_close_se(); });
}

}  // namespace tp
