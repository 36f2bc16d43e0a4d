// The settings buttons: a tap bounces the button, plays the open sound and copies the
// menu panel into the pop-up canvas. In the main scene it first pauses the board; the
// title scene's button has no board to pause and bounces a little further.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"
#include "platform/engine/tween.h"

namespace tp {

class Audio_Controller;
class GameControllerScript;

// The main scene's settings button.
class SET_menu : public Component {
  TP_COMPONENT(SET_menu)
 public:
  Template panelMenu;
  ObjectRef canvas_PopUp;
  ComponentRef<Audio_Controller> SE_script;
  ComponentRef<GameControllerScript> GameController;

  void on_create() override;
  void ShowMenu();
  // Raises the pause flag (for controls and animations wired in the scene).
  void CallFunction_00();
  void popup_open_se();
  void inspect(Inspector& in) override;

 private:
  ObjectRef menu_;  // the panel this button copied in, while it is open
  SequenceHandle bounce_;
};

// The title scene's settings button.
class SET_menu_Title : public Component {
  TP_COMPONENT(SET_menu_Title)
 public:
  Template panelMenu;
  ObjectRef canvas_PopUp;
  ComponentRef<Audio_Controller> SE_script;

  void on_create() override;
  void ShowMenu();
  void popup_open_se();
  void inspect(Inspector& in) override;

 private:
  ObjectRef menu_;
  SequenceHandle bounce_;
};

}  // namespace tp
