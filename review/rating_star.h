// One star of the rating dialog's row, lit or unlit, at one of the five places. Its
// controls are bound to tap_unlit_1..05 (unlit) and tap_lit_1..5 (lit). An unlit
// star at places 1 to 3 lights the row up to itself and puts up the rate button; at
// places 4 and 5 it leaves the dialog for the store. A lit star at places 1 and 2 dims
// the row down to itself.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "review/rating_dialog.h"
#include "review/review_partners.h"

namespace tp {

class RatingStar : public Component {
  TP_COMPONENT_NAMED(RatingStar, "hoshi_Script")
 public:
  StarSet stars;  // all ten star templates; handed on to every star this one places
  // The store page, taken from PageLinks at each tap that leaves for the store
  // (NOTE: not when the star is made: on the start that opens the dialog by itself,
  // the stars are made before PageLinks has written the link).
  std::string android_Rev_link;
  ReviewPartners partners;

  void on_first_frame() override { partners.find(scene()); }

  void tap_unlit_1() { light_up_to(1); }
  void tap_unlit_2() { light_up_to(2); }
  void tap_unlit_3() { light_up_to(3); }
  void tap_unlit_4();
  void tap_unlit_5();
  void tap_lit_1() { dim_down_to(1); }
  void tap_lit_2() { dim_down_to(2); }
  void tap_lit_3() {}
  void tap_lit_4() {}
  void tap_lit_5() {}

  // Leaves the dialog for the store: every star, the rate button and the dialog go,
  // and the store page opens. Nothing is saved.
  void go_to_store();

  void resume_board();             // resume the board
  void put_up_rate_button();       // the manager's put_up_rate_button
  void set_low_rating(int value);  // the manager's low-rating flag

  void inspect(Inspector& in) override;

 private:
  void light_up_to(int place);
  void dim_down_to(int place);
  void leave_for_store();
};

}  // namespace tp
