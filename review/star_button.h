// The star button that stands from the fourth start on until the player has reviewed:
// a tap opens the rating dialog again. The button stays where it is.
#pragma once

#include "platform/engine/component.h"
#include "review/rating_dialog.h"
#include "startup/sound_effects.h"

namespace tp {

class StarButton : public Component {
  TP_COMPONENT_NAMED(StarButton, "Star_btn_Script")
 public:
  RatingDialogTemplates dialog;  // review_j / review_e and hoshi_01 to hoshi_05
  ComponentRef<SoundEffects> SE_script;

  void on_create() override;
  // Opens the dialog; a tap while one is already open does nothing at all.
  void on_tap();
  void play_open_sound();
  void inspect(Inspector& in) override;
};

}  // namespace tp
