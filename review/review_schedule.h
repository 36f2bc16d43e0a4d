// When the game asks for a rating: nothing at the first two starts of the main scene,
// the rating dialog at the third, and the star button at every start after that, until
// the player has said they already reviewed. Runs once, on its first frame.
//
// Saved keys: "kidou_rev" (0, 1, 2, then 3 once the dialog was shown) and "review"
// (1 once reviewed). The test switches set them back before the schedule runs.
#pragma once

#include "platform/engine/component.h"
#include "review/rating_dialog.h"

namespace tp {

class ReviewSchedule : public Component {
  TP_COMPONENT_NAMED(ReviewSchedule, "StoreReviewManager_controller")
 public:
  bool ForceTest_2kai = false;  // every start is the third: the dialog each time
  bool ForceTest_3kai = false;  // every start is past the third: the star button
  int Kidou_num_rev = 0;
  int review_shita = 0;

  RatingDialogTemplates dialog;  // review_j / review_e and hoshi_01 to hoshi_05
  Template star_btn;

  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
