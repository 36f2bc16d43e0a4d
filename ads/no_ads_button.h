// Places the no-ads button in the game's language when the build asks for it. The
// button's action lies in its template.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"

namespace tp {

class NoAdsButton : public Component {
  TP_COMPONENT_NAMED(NoAdsButton, "Btn_controller_Script")
 public:
  bool sell_btn_on = false;
  Template koukokunashiBtn_j;
  Template koukokunashiBtn_e;
  ObjectRef canvas;

  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
