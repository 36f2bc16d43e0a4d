// The rating dialog's shared state, on the scene object "ReviewState": the
// low-rating flag and the reviewed mark that the dialog's actions read and write, the
// rate button it places, and the reviewed mark it records in the save file.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"

namespace tp {

class ReviewState : public Component {
  TP_COMPONENT_NAMED(ReviewState, "StoreReviewManager")
 public:
  Template RATE_btn_j;
  Template RATE_btn_e;
  ObjectRef canvas;  // parent of the rate button

  int review_set_low = 0;  // 1 once one to three stars were chosen in the open dialog
  int review_shita = 0;    // 1 once the player said they already reviewed

  // Places the rate button in the game's language, replacing any that is there.
  void put_up_rate_button();
  // Remembers for good that the player has reviewed: removes the star button and
  // saves "review" = 1.
  void mark_reviewed();

  void inspect(Inspector& in) override;
};

}  // namespace tp
