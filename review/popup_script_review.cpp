// The rating dialog's pop-in and pause.
#include "review/popup_script_review.h"

#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {

void PopUp_Script_review::on_create() {
  SE_script = popup::find_sounds(scene());
  popup::pop_in(self(), popup::PopIn::Flat);
  pause_board();
}

// Again on the first frame: on the start that opens the dialog by itself, the puzzle's
// own first frame (which clears the pause) may come after the dialog was made.
void PopUp_Script_review::on_first_frame() { pause_board(); }

void PopUp_Script_review::pause_board() {
  popup::hold_pause(object());
  popup::pause(find_puzzle(scene()));
}

void PopUp_Script_review::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void PopUp_Script_review::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.method("popup_open_se", [this] { popup_open_se(); });
}

}  // namespace tp
