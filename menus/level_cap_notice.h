// The level-cap notice: pops in when the clear sequence puts it up at the cap, tells the
// player in the device language that the level rises no more, and closes by removing
// itself (tag "Set_menu", which the settings menu shares: a close never takes the menu
// instead). It leaves the board's pause alone.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/visuals.h"

namespace tp {

class LevelCapNotice : public Component {
  TP_COMPONENT_NAMED(LevelCapNotice, "kanstoScript")
 public:
  ComponentRef<Text> titleText;
  ComponentRef<Text> mainText;

  void on_create() override;       // the standard pop-in
  void on_first_frame() override;  // the texts
  void on_close_tap();
  void inspect(Inspector& in) override;
};

}  // namespace tp
