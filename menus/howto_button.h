// The how-to button: plays its "tap" animation and its own sound, then copies the how-to
// page of the device language under "Canvas". The page pauses the board itself.
#pragma once

#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/object_def.h"

namespace tp {

class HowtoButton : public Component {
  TP_COMPONENT_NAMED(HowtoButton, "howtoBtnScript")
 public:
  ObjectRef canvas;  // "Canvas", found at each tap
  Template howto_j;
  Template howto_e;
  std::string se;  // the button's own tap sound
  ComponentRef<AudioSource> audioSource;
  ComponentRef<Animator> anim;

  void on_first_frame() override;
  void on_tap();
  void inspect(Inspector& in) override;
};

}  // namespace tp
