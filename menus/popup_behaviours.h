// The generic behaviours that pop-up templates carry: the opening one on a pop-up's root
// (flat pop-in, pauses the board from the pop-up's first frame), the close control (lets
// the board go and removes the pop-up tagged "popup") and the width-and-height pop-in.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class SoundEffects;
class MainPuzzle;

// On a pop-up's root: pops in flat when created; pauses the board on its first frame,
// whoever opened it. Plays no sound by itself.
class PopupOpener : public Component {
  TP_COMPONENT_NAMED(PopupOpener, "PopUp_open_Script")
 public:
  ComponentRef<SoundEffects> SE_script;
  ComponentRef<MainPuzzle> GameController;

  void on_create() override;
  void on_first_frame() override;
  // Raises the pause flag (for controls and animations wired in the template).
  void pause_board();
  void play_open_sound();
  void inspect(Inspector& in) override;
};

// On a pop-up's close control: the tap clears the pause flag and removes the first
// object tagged "popup". No sound.
class PopupCloseButton : public Component {
  TP_COMPONENT_NAMED(PopupCloseButton, "PopUp_close_Script")
 public:
  ComponentRef<MainPuzzle> GameController;

  void on_first_frame() override;
  void on_tap();
  // Clears the pause flag (for controls wired in the template).
  void resume_board();
  void inspect(Inspector& in) override;
};

// On a pop-up's root: the width-and-height pop-in, on its first frame.
class PopupSizePopIn : public Component {
  TP_COMPONENT_NAMED(PopupSizePopIn, "PopUp_Script")
 public:
  void on_first_frame() override;
};

}  // namespace tp
