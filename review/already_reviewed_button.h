// The dialog's "already reviewed" control: ends the prompts for good (the star button
// goes and "review" = 1 is saved) and leaves the dialog.
#pragma once

#include "platform/engine/component.h"
#include "review/review_partners.h"

namespace tp {

class AlreadyReviewedButton : public Component {
  TP_COMPONENT_NAMED(AlreadyReviewedButton, "hyouka_sumi_Script")
 public:
  ReviewPartners partners;

  void on_first_frame() override { partners.find(scene()); }
  void on_tap();
  void resume_board();   // resume the board
  void mark_reviewed();  // the manager's mark_reviewed
  void inspect(Inspector& in) override;
};

}  // namespace tp
