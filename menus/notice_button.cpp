// Showing and hiding the notice panel.
#include "menus/notice_button.h"

#include "platform/engine/game_object.h"
#include "platform/services/services.h"

namespace tp {

// Showing goes through the wired reference and does nothing while that is empty; hiding
// deactivates the object the panel component itself sits on, so the same panel can be shown again.
void NoticeButton::on_tap() {
  if (ChuuiObj) ChuuiObj->set_active(true);
}

void NoticeButton::inspect(Inspector& in) {
  in.field("ChuuiObj", ChuuiObj);
  in.method("onClickAct", [this] { on_tap(); });
}

void NoticePanel::on_tap() {
  object().set_active(false);
  services().log("chuuiおされたにゃー");
}

void NoticePanel::inspect(Inspector& in) {
  in.field("ChuuiObj", ChuuiObj);
  in.method("onClickAct", [this] { on_tap(); });
}

}  // namespace tp
