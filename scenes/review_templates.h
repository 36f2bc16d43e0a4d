// The rating dialog's templates as the main scene holds them: the dialog in Japanese
// and English, the ten stars each at its place in the row, the rate button in both
// languages and the star button; and the "ReviewState" object that schedules
// the prompt and holds the dialog's shared state.
#pragma once

#include "platform/engine/object_def.h"
#include "review/rating_dialog.h"

namespace tp::scenes {

// Where the star row stands on the interface canvas (reference pixels from the middle).
struct ReviewLayout {
  static constexpr float kStarX[5] = {-300, -150, 0, 150, 300};
  static constexpr float kStarY = 40;
  static constexpr float kStarSize = 140;
};

struct ReviewTemplates {
  RatingDialogTemplates dialog;  // review_j / review_e and the star set
  Template star_btn;
  Template RATE_btn_j;
  Template RATE_btn_e;
};

ReviewTemplates review_templates();

// "ReviewState" with the manager and the schedule; the test switches are read
// from the settings. Its `canvas` is wired to "Canvas" by the scene.
ObjectDef store_review_manager(const ReviewTemplates& templates, bool force_2kai, bool force_3kai);

}  // namespace tp::scenes
