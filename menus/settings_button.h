// The settings buttons: a tap bounces the button, plays the open sound and copies the
// menu panel into the pop-up canvas. In the main scene it first pauses the board; the
// title scene's button has no board to pause and bounces a little further.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"
#include "platform/engine/tween.h"

namespace tp {

class SoundEffects;
class MainPuzzle;

// The main scene's settings button.
class SettingsButton : public Component {
  TP_COMPONENT_NAMED(SettingsButton, "SET_menu")
 public:
  Template panelMenu;
  ObjectRef canvas_PopUp;
  ComponentRef<SoundEffects> SE_script;
  ComponentRef<MainPuzzle> GameController;

  void on_create() override;
  void show_menu();
  // Raises the pause flag (for controls and animations wired in the scene).
  void pause_board();
  void play_open_sound();
  void inspect(Inspector& in) override;

 private:
  ObjectRef menu_;  // the panel this button copied in, while it is open
  SequenceHandle bounce_;
};

// The title scene's settings button.
class TitleSettingsButton : public Component {
  TP_COMPONENT_NAMED(TitleSettingsButton, "SET_menu_Title")
 public:
  Template panelMenu;
  ObjectRef canvas_PopUp;
  ComponentRef<SoundEffects> SE_script;

  void on_create() override;
  void show_menu();
  void play_open_sound();
  void inspect(Inspector& in) override;

 private:
  ObjectRef menu_;
  SequenceHandle bounce_;
};

}  // namespace tp
