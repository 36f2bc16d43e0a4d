// One stage button of the stage panel: a tap on a reached stage fixes the shuffle count
// at that stage, deals at once and repaints the panel; a tap on a stage above the
// reached level does nothing.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class MainPuzzle;
class StagePanel;

class StageButton : public Component {
  TP_COMPONENT_NAMED(StageButton, "SelectBTN_Script")
 public:
  int prov_level = 0;  // editor: this button's stage, 1 to 8
  int level = 0;       // the reached level (the test level in test mode)
  bool testmode = false;
  int test_level = 0;
  ComponentRef<MainPuzzle> GameController;
  ComponentRef<StagePanel> Set_BTN_btn;
  bool cardLock_Flag = false;

  void on_create() override;
  void on_first_frame() override { copy_progress(); }
  void inspect(Inspector& in) override;

  void on_tap();
  void copy_progress();
  void set_fixed_stage(int value);
};

}  // namespace tp
