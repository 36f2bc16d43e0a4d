// The dialog's "already reviewed" control: ends the prompts for good (the star button
// goes and "review" = 1 is saved) and leaves the dialog.
#pragma once

#include "platform/engine/component.h"
#include "review/review_partners.h"

namespace tp {

class hyouka_sumi_Script : public Component {
  TP_COMPONENT(hyouka_sumi_Script)
 public:
  ReviewPartners partners;

  void on_first_frame() override { partners.find(scene()); }
  void onClickAct();
  void CallFunction_00();  // resume the board
  void CallFunction();     // the manager's review_sumi_shori
  void inspect(Inspector& in) override;
};

}  // namespace tp
