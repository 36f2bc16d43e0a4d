// The settings menu's review entry: opens the rating dialog at any start, whatever the
// saved keys hold, and closes the menu. The board stays paused as the menu left it;
// the dialog's actions resume it.
#pragma once

#include "platform/engine/component.h"
#include "review/rating_dialog.h"
#include "startup/audio_controller.h"

namespace tp {

class StoreReviewManager_set : public Component {
  TP_COMPONENT(StoreReviewManager_set)
 public:
  RatingDialogTemplates dialog;  // review_j / review_e and hoshi_01 to hoshi_05
  ComponentRef<Audio_Controller> SE_script;

  void on_create() override;
  // NOTE: with a dialog already open (the start's own, or one from the star button)
  // no second one is placed; the menu still closes.
  void onClickAct();
  void popup_open_se();
  void popup_close_se();
  void inspect(Inspector& in) override;
};

}  // namespace tp
