// The star button that stands from the fourth start on until the player has reviewed:
// a tap opens the rating dialog again. The button stays where it is.
#pragma once

#include "platform/engine/component.h"
#include "review/rating_dialog.h"
#include "startup/audio_controller.h"

namespace tp {

class Star_btn_Script : public Component {
  TP_COMPONENT(Star_btn_Script)
 public:
  RatingDialogTemplates dialog;  // review_j / review_e and hoshi_01 to hoshi_05
  ComponentRef<Audio_Controller> SE_script;

  void on_create() override;
  // Opens the dialog; a tap while one is already open does nothing at all.
  void onClickAct();
  void popup_open_se();
  void inspect(Inspector& in) override;
};

}  // namespace tp
