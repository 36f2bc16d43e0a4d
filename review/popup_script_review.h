// On the rating dialog's root: the flat pop-in (to 1.1 then 1 on the screen axes, depth
// to 0), tied to the dialog's life. The dialog also pauses the board while it is open,
// since a press on a star would otherwise reach the car beneath it; every action that
// leaves the dialog resumes the board.
#pragma once

#include "platform/engine/component.h"
#include "puzzle/game_controller_script.h"
#include "startup/audio_controller.h"

namespace tp {

class PopUp_Script_review : public Component {
  TP_COMPONENT(PopUp_Script_review)
 public:
  ComponentRef<Audio_Controller> SE_script;

  void on_create() override;
  void on_first_frame() override;
  void popup_open_se();
  void inspect(Inspector& in) override;

 private:
  void pause_board();
};

}  // namespace tp
