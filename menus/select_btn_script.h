// One stage button of the stage panel: a tap on a reached stage fixes the shuffle count
// at that stage, deals at once and repaints the panel; a tap on a stage above the
// reached level does nothing.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class GameControllerScript;
class SelectStage_Script;

class SelectBTN_Script : public Component {
  TP_COMPONENT(SelectBTN_Script)
 public:
  int prov_level = 0;  // editor: this button's stage, 1 to 8
  int level = 0;       // the reached level (the test level in test mode)
  bool testmode = false;
  int test_level = 0;
  ComponentRef<GameControllerScript> GameController;
  ComponentRef<SelectStage_Script> Set_BTN_btn;
  bool cardLock_Flag = false;

  void on_create() override;
  void on_first_frame() override { GetValue_00(); }
  void inspect(Inspector& in) override;

  void OnClick_act();
  void GetValue_00();
  void SetValue_00(int value);
};

}  // namespace tp
