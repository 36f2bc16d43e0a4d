// Showing and hiding the notice panel.
#include "menus/menu_btn.h"

#include "platform/engine/game_object.h"
#include "platform/services/services.h"

namespace tp {

// Switches a panel through its active state: the button turns on the object it refers to, and the
// panel's handler turns off its own, so one panel serves repeated showings.
void menu_btn::onClickAct() {
  if (ChuuiObj) ChuuiObj->set_active(true);
}

void menu_btn::inspect(Inspector& in) {
  in.field("ChuuiObj", ChuuiObj);
  in.method("onClickAct", [this] { onClickAct(); });
}

// Acts on the object carrying this component, so it works even with ChuuiObj unset.
void ChuuiScript::onClickAct() {
  object().set_active(false);
  services().log("chuuiおされたにゃー");
}

void ChuuiScript::inspect(Inspector& in) {
  in.field("ChuuiObj", ChuuiObj);
  in.method("onClickAct", [this] { onClickAct(); });
}

}  // namespace tp
