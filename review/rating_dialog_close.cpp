// The close action.
#include "review/rating_dialog_close.h"

#include "platform/engine/scene.h"
#include "review/rating_dialog.h"
#include "startup/popup.h"

namespace tp {

// Closes the rating dialog without a rating. The first frame looks up the partners and the sounds,
// which the tap then uses to resume the board, clear the screen and reset the low-rating flag.
void RatingDialogCloseButton::on_first_frame() {
  partners.find(scene());
  SE_script = popup::find_sounds(scene());
}

void RatingDialogCloseButton::on_tap() {
  partners.resume_board();
  // The stars are copied under the canvas, not into the dialog, so removing the dialog alone would
  // leave them standing.
  remove_all_stars(scene());
  play_close_sound();
  remove_rate_button(scene());
  // Undoes the 1 that RatingStar::light_up_to sets.
  if (partners.anotherScript) partners.anotherScript->review_set_low = 0;
  remove_dialog(scene());
}

void RatingDialogCloseButton::resume_board() { partners.resume_board(); }

void RatingDialogCloseButton::set_low_rating(int value) {
  if (partners.anotherScript) partners.anotherScript->review_set_low = value;
}

void RatingDialogCloseButton::play_close_sound() {
  if (SE_script) SE_script->play_close_sound();
}

void RatingDialogCloseButton::inspect(Inspector& in) {
  partners.inspect(in);
  in.field("SE_script", SE_script);
  in.method("onClickAct", [this] { on_tap(); });
  in.method("CallFunction_00", [this] { resume_board(); });
  in.method("popup_close_se", [this] { play_close_sound(); });
}

}  // namespace tp
