// The rating dialog's pop-in and pause.
#include "review/rating_dialog_pop_in.h"

#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {

void RatingDialogPopIn::on_create() {
  SE_script = popup::find_sounds(scene());
  popup::pop_in(self(), popup::PopIn::Flat);
  pause_board();
}

// Again on the first frame: on the start that opens the dialog by itself, the puzzle's
// own first frame (which clears the pause) may come after the dialog was made.
void RatingDialogPopIn::on_first_frame() { pause_board(); }

void RatingDialogPopIn::pause_board() {
  popup::hold_pause(object());
  popup::pause(find_puzzle(scene()));
}

void RatingDialogPopIn::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}

void RatingDialogPopIn::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.method("popup_open_se", [this] { play_open_sound(); });
}

}  // namespace tp
