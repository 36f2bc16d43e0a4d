// The dialog's close control: leaves the dialog, forgets the stars chosen, saves
// nothing. The star button, where it stands, stays.
#pragma once

#include "platform/engine/component.h"
#include "review/review_partners.h"
#include "startup/audio_controller.h"

namespace tp {

class tap_close2_Script : public Component {
  TP_COMPONENT(tap_close2_Script)
 public:
  ReviewPartners partners;
  ComponentRef<Audio_Controller> SE_script;

  void on_first_frame() override;
  void onClickAct();
  void CallFunction_00();     // resume the board
  void SetValue2(int value);  // the manager's low-rating flag
  void popup_close_se();
  void inspect(Inspector& in) override;
};

}  // namespace tp
