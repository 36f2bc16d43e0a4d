// The generic behaviours that pop-up templates carry: the opening one on a pop-up's root
// (flat pop-in, pauses the board from the pop-up's first frame), the close control (lets
// the board go and removes the pop-up tagged "popup") and the width-and-height pop-in.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class Audio_Controller;
class GameControllerScript;

// On a pop-up's root: pops in flat when created; pauses the board on its first frame,
// whoever opened it. Plays no sound by itself.
class PopUp_open_Script : public Component {
  TP_COMPONENT(PopUp_open_Script)
 public:
  ComponentRef<Audio_Controller> SE_script;
  ComponentRef<GameControllerScript> GameController;

  void on_create() override;
  void on_first_frame() override;
  // Raises the pause flag (for controls and animations wired in the template).
  void CallFunction_00();
  void popup_open_se();
  void inspect(Inspector& in) override;
};

// On a pop-up's close control: the tap clears the pause flag and removes the first
// object tagged "popup". No sound.
class PopUp_close_Script : public Component {
  TP_COMPONENT(PopUp_close_Script)
 public:
  ComponentRef<GameControllerScript> GameController;

  void on_first_frame() override;
  void onClickAct();
  // Clears the pause flag (for controls wired in the template).
  void CallFunction_00();
  void inspect(Inspector& in) override;
};

// On a pop-up's root: the width-and-height pop-in, on its first frame.
class PopUp_Script : public Component {
  TP_COMPONENT(PopUp_Script)
 public:
  void on_first_frame() override;
};

}  // namespace tp
