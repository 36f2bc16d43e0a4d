// On the rating dialog's root: the flat pop-in (to 1.1 then 1 on the screen axes, depth
// to 0), tied to the dialog's life. The dialog also pauses the board while it is open,
// since a press on a star would otherwise reach the car beneath it; every action that
// leaves the dialog resumes the board.
#pragma once

#include "platform/engine/component.h"
#include "puzzle/main_puzzle.h"
#include "startup/sound_effects.h"

namespace tp {

class RatingDialogPopIn : public Component {
  TP_COMPONENT_NAMED(RatingDialogPopIn, "PopUp_Script_review")
 public:
  ComponentRef<SoundEffects> SE_script;

  void on_create() override;
  void on_first_frame() override;
  void play_open_sound();
  void inspect(Inspector& in) override;

 private:
  void pause_board();
};

}  // namespace tp
