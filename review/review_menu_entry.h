// The settings menu's review entry: opens the rating dialog at any start, whatever the
// saved keys hold, and closes the menu. The board stays paused as the menu left it;
// the dialog's actions resume it.
#pragma once

#include "platform/engine/component.h"
#include "review/rating_dialog.h"
#include "startup/sound_effects.h"

namespace tp {

class ReviewMenuEntry : public Component {
  TP_COMPONENT_NAMED(ReviewMenuEntry, "StoreReviewManager_set")
 public:
  RatingDialogTemplates dialog;  // review_j / review_e and hoshi_01 to hoshi_05
  ComponentRef<SoundEffects> SE_script;

  void on_create() override;
  // NOTE: with a dialog already open (the start's own, or one from the star button)
  // no second one is placed; the menu still closes.
  void on_tap();
  void play_open_sound();
  void play_close_sound();
  void inspect(Inspector& in) override;
};

}  // namespace tp
