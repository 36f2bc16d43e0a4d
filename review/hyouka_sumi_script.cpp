// The already-reviewed action.
#include "review/hyouka_sumi_script.h"

#include "platform/engine/scene.h"
#include "review/rating_dialog.h"

namespace tp {

// Records that the player has reviewed and closes the dialog. The tap resumes the board, clears
// the stars and the rate button, has the manager save the mark, and removes the dialog last.
// Without a manager the dialog still closes, but nothing is saved.
void hyouka_sumi_Script::onClickAct() {
  partners.resume_board();
  remove_all_stars(scene());
  remove_rate_button(scene());
  if (partners.anotherScript) partners.anotherScript->review_sumi_shori();
  remove_dialog(scene());
}

void hyouka_sumi_Script::CallFunction_00() { partners.resume_board(); }

void hyouka_sumi_Script::CallFunction() {
  if (partners.anotherScript) partners.anotherScript->review_sumi_shori();
}

void hyouka_sumi_Script::inspect(Inspector& in) {
  partners.inspect(in);
  in.method("onClickAct", [this] { onClickAct(); });
  in.method("CallFunction_00", [this] { CallFunction_00(); });
  in.method("CallFunction", [this] { CallFunction(); });
}

}  // namespace tp
