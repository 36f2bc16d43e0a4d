// The progress reset in two taps. The menu's reset button hands the open menu over to
// a confirmation in the device language (the board stays paused: the menu paused it);
// the confirmation's button unpauses, deletes the whole save file, plays the reset sound,
// returns the puzzle to a fresh start and closes the confirmation. The deal on the board
// stays and is played on under the fresh progress.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"

namespace tp {

class SoundEffects;
class MainPuzzle;

class ResetButton : public Component {
  TP_COMPONENT_NAMED(ResetButton, "SET_menu_reset_btn")
 public:
  ComponentRef<SoundEffects> SE_script;
  ObjectRef canvas;
  Template reset_pop_j, reset_pop_e;

  void on_create() override;
  void inspect(Inspector& in) override;
  void ask_to_confirm_reset();
  void play_open_sound();
};

class ResetConfirmButton : public Component {
  TP_COMPONENT_NAMED(ResetConfirmButton, "comp_reset_BTN")
 public:
  ComponentRef<MainPuzzle> anotherScript;  // kept for the scene; nothing reads it
  ComponentRef<SoundEffects> SE_script;
  ComponentRef<MainPuzzle> GameController;

  void on_create() override;
  void inspect(Inspector& in) override;
  void on_tap();
  void resume_board();  // unpauses the board
};

}  // namespace tp
