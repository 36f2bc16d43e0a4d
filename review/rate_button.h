// The rate button: after one to three stars it sends the player to the maker's own
// feedback page; otherwise to the app's page in the store. Leaves the dialog.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "review/review_partners.h"

namespace tp {

class RateButton : public Component {
  TP_COMPONENT_NAMED(RateButton, "hyouka_Script")
 public:
  // Both taken from PageLinks on the first frame and again at the tap, so the tap
  // opens what PageLinks holds then.
  std::string android_Rev_link;
  std::string TOPI_and_Rev;
  int review_set_low = 0;  // the manager's flag, taken again at the tap
  ReviewPartners partners;

  void on_first_frame() override;
  void on_tap();
  void resume_board();  // resume the board
  void inspect(Inspector& in) override;

 private:
  void take_links();
};

}  // namespace tp
