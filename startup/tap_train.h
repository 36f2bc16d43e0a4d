// The tap train: each tap plays its own sound and makes it hop 0.5 up for 0.05 s; the
// second tap drops a heart above it one time in twenty. Once the second tap has passed
// without a heart, no later tap drops one while the scene lasts.
#pragma once

#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/object_def.h"
#include "platform/engine/routine.h"

namespace tp {

class TapTrain : public Component {
  TP_COMPONENT_NAMED(TapTrain, "densha_tap")
 public:
  std::string se;  // the train's own clip
  ComponentRef<AudioSource> audioSource;
  Template heart_get;
  int ikkai = 0;  // taps so far (back to 0 when a heart drops)

  void on_first_frame() override;
  void on_tap();
  Routine end_hop();  // ends the hop
  void inspect(Inspector& in) override;
};

}  // namespace tp
