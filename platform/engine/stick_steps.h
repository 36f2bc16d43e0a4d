// A gamepad's stick as steps of the arrows, for every backend: a push past the edge is one
// step, held there or trembling around it is no more, and only a stick back near the middle
// arms the next push.
#pragma once

#include <cmath>

namespace tp {

class StickSteps {
 public:
  static constexpr float kPushed = 0.5f;   // of the stick's travel
  static constexpr float kCentred = 0.25f;

  // The stick's new position on one axis, -1 to 1; returns -1 or 1 for a new push, else 0.
  int move(float value) {
    const int now = value >= kPushed ? 1 : value <= -kPushed ? -1 : std::abs(value) < kCentred ? 0 : side_;
    if (now == side_) return 0;
    side_ = now;
    return now;
  }

 private:
  int side_ = 0;
};

}  // namespace tp
