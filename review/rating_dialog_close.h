// The dialog's close control: leaves the dialog, forgets the stars chosen, saves
// nothing. The star button, where it stands, stays.
#pragma once

#include "platform/engine/component.h"
#include "review/review_partners.h"
#include "startup/sound_effects.h"

namespace tp {

class RatingDialogCloseButton : public Component {
  TP_COMPONENT_NAMED(RatingDialogCloseButton, "tap_close2_Script")
 public:
  ReviewPartners partners;
  ComponentRef<SoundEffects> SE_script;

  void on_first_frame() override;
  void on_tap();
  void resume_board();             // resume the board
  void set_low_rating(int value);  // the manager's low-rating flag
  void play_close_sound();
  void inspect(Inspector& in) override;
};

}  // namespace tp
