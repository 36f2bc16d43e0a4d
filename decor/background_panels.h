// Background panels that slide in when their scene starts and straight back out:
// BackgroundPanelFromAbove comes down from above, turns once it reaches y = 0 and is removed above
// 16.5; BackgroundPanelFromBelow comes up from below, turns at 0 and is removed below -8.5 (or
// above 16.5). NOTE: they move a fixed 0.08 world units a frame, so their speed follows
// the frame rate.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class BackgroundPanelFromAbove : public Component {
  TP_COMPONENT_NAMED(BackgroundPanelFromAbove, "BgCangeScript")
 public:
  static constexpr float kStep = 0.08f;
  static constexpr float kGoneAbove = 16.5f;

  // 0 while moving in, 1 once turned back.
  int jikkou = 0;

  void on_frame() override;
  void inspect(Inspector& in) override { in.field("jikkou", jikkou); }
};

class BackgroundPanelFromBelow : public Component {
  TP_COMPONENT_NAMED(BackgroundPanelFromBelow, "BgCangeScript1")
 public:
  static constexpr float kStep = 0.08f;
  static constexpr float kGoneBelow = -8.5f;
  static constexpr float kGoneAbove = 16.5f;

  int jikkou = 0;

  void on_frame() override;
  void inspect(Inspector& in) override { in.field("jikkou", jikkou); }
};

}  // namespace tp
