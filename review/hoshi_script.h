// One star of the rating dialog's row, lit or unlit, at one of the five places. Its
// controls are bound to onClickAct01..05 (unlit) and onClickAct1..5 (lit). An unlit
// star at places 1 to 3 lights the row up to itself and puts up the rate button; at
// places 4 and 5 it leaves the dialog for the store. A lit star at places 1 and 2 dims
// the row down to itself.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "review/rating_dialog.h"
#include "review/review_partners.h"

namespace tp {

class hoshi_Script : public Component {
  TP_COMPONENT(hoshi_Script)
 public:
  StarSet stars;  // all ten star templates; handed on to every star this one places
  // The store page, taken from ID_Controller at each tap that leaves for the store
  // (NOTE: not when the star is made: on the start that opens the dialog by itself,
  // the stars are made before ID_Controller has written the link).
  std::string android_Rev_link;
  ReviewPartners partners;

  void on_first_frame() override { partners.find(scene()); }

  void onClickAct01() { light_up_to(1); }
  void onClickAct02() { light_up_to(2); }
  void onClickAct03() { light_up_to(3); }
  void onClickAct04();
  void onClickAct05();
  void onClickAct1() { dim_down_to(1); }
  void onClickAct2() { dim_down_to(2); }
  void onClickAct3() {}
  void onClickAct4() {}
  void onClickAct5() {}

  // Leaves the dialog for the store: every star, the rate button and the dialog go,
  // and the store page opens. Nothing is saved.
  void review_tobu();

  void CallFunction_00();     // resume the board
  void CallFunction();        // the manager's Review_on
  void SetValue2(int value);  // the manager's low-rating flag

  void inspect(Inspector& in) override;

 private:
  void light_up_to(int place);
  void dim_down_to(int place);
  void leave_for_store();
};

}  // namespace tp
