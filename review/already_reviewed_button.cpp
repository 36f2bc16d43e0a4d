// The already-reviewed action.
#include "review/already_reviewed_button.h"

#include "platform/engine/scene.h"
#include "review/rating_dialog.h"

namespace tp {

void AlreadyReviewedButton::on_tap() {
  partners.resume_board();
  remove_all_stars(scene());
  remove_rate_button(scene());
  // Without a manager nothing is marked as reviewed, yet the stars, the rate button and the dialog
  // still go.
  if (partners.anotherScript) partners.anotherScript->mark_reviewed();
  remove_dialog(scene());
}

// This and mark_reviewed are single steps of the tap, offered on their own through inspect;
// neither closes the dialog.
void AlreadyReviewedButton::resume_board() { partners.resume_board(); }

void AlreadyReviewedButton::mark_reviewed() {
  if (partners.anotherScript) partners.anotherScript->mark_reviewed();
}

void AlreadyReviewedButton::inspect(Inspector& in) {
  partners.inspect(in);
  in.method("onClickAct", [this] { on_tap(); });
  in.method("CallFunction_00", [this] { resume_board(); });
  in.method("CallFunction", [this] { mark_reviewed(); });
}

}  // namespace tp
