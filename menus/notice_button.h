// The notice: a button that shows the notice panel of the scene (`NoticeButton`), and the
// panel that hides itself again when tapped (`NoticePanel`). The panel is only shown and
// hidden, never copied or removed, and it does not pause the board.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class NoticeButton : public Component {
  TP_COMPONENT_NAMED(NoticeButton, "menu_btn")
 public:
  ObjectRef ChuuiObj;  // the notice panel

  void on_tap();
  void inspect(Inspector& in) override;
};

class NoticePanel : public Component {
  TP_COMPONENT_NAMED(NoticePanel, "ChuuiScript")
 public:
  ObjectRef ChuuiObj;  // read by no operation

  void on_tap();
  void inspect(Inspector& in) override;
};

}  // namespace tp
