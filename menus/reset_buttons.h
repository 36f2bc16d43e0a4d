// The progress reset in two taps. The menu's reset button hands the open menu over to
// a confirmation in the device language (the board stays paused: the menu paused it);
// the confirmation's button unpauses, deletes the whole save file, plays the reset sound,
// returns the puzzle to a fresh start and closes the confirmation. The deal on the board
// stays and is played on under the fresh progress.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"

namespace tp {

class Audio_Controller;
class GameControllerScript;

class SET_menu_reset_btn : public Component {
  TP_COMPONENT(SET_menu_reset_btn)
 public:
  ComponentRef<Audio_Controller> SE_script;
  ObjectRef canvas;
  Template reset_pop_j, reset_pop_e;

  void on_create() override;
  void inspect(Inspector& in) override;
  void OnUserClick_reset();
  void popup_open_se();
};

class comp_reset_BTN : public Component {
  TP_COMPONENT(comp_reset_BTN)
 public:
  ComponentRef<GameControllerScript> anotherScript;  // kept for the scene; nothing reads it
  ComponentRef<Audio_Controller> SE_script;
  ComponentRef<GameControllerScript> GameController;

  void on_create() override;
  void inspect(Inspector& in) override;
  void onClickAct();
  void CallFunction_00();  // unpauses the board
};

}  // namespace tp
