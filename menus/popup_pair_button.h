// A button that opens the pop-up pair `SP_pop_j` / `SP_pop_e` under "Canvas", after its
// own sound. Like the how-to button it leaves pausing the board to the pop-up.
#pragma once

#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/object_def.h"

namespace tp {

class PopupPairButton : public Component {
  TP_COMPONENT_NAMED(PopupPairButton, "BTN_SP_Script")
 public:
  std::string se;
  ComponentRef<AudioSource> audioSource;
  ObjectRef canvas;  // "Canvas", found at each tap
  Template SP_pop_j;
  Template SP_pop_e;

  void on_first_frame() override;
  void on_tap();
  void inspect(Inspector& in) override;

 private:
  ObjectRef opened_;  // the copy this button made, while it is open
};

}  // namespace tp
