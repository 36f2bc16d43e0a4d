// A countdown label: shows the whole seconds left, from 59 on the first frame of a
// one-minute count down to 0, and removes its own object once the time is below zero.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/visuals.h"

namespace tp {

class CountdownLabel : public Component {
  TP_COMPONENT_NAMED(CountdownLabel, "SP_Timer_Script")
 public:
  ComponentRef<Text> timerText;
  float totalTime = 60;  // seconds left
  int seconds = 0;       // the whole seconds shown

  void on_frame() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
