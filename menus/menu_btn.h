// The notice: a button that shows the notice panel of the scene (`menu_btn`), and the
// panel that hides itself again when tapped (`ChuuiScript`). The panel is only shown and
// hidden, never copied or removed, and it does not pause the board.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class menu_btn : public Component {
  TP_COMPONENT(menu_btn)
 public:
  ObjectRef ChuuiObj;  // the notice panel

  void onClickAct();
  void inspect(Inspector& in) override;
};

class ChuuiScript : public Component {
  TP_COMPONENT(ChuuiScript)
 public:
  ObjectRef ChuuiObj;  // read by no operation

  void onClickAct();
  void inspect(Inspector& in) override;
};

}  // namespace tp
