// Easing curves: free functions of t in [0, 1] picked by an enum, so adding a curve is
// one line in easing.cpp. Every curve gives 0 at t = 0 and exactly 1 at t = 1.
#pragma once

namespace tp {

enum class Ease {
  Default,     // the tween facility's default: OutQuad
  Linear,
  InSine,
  OutQuad,
  OutBack,     // overshoots by about 10 % before settling (overshoot 1.70158)
  OutElastic,  // springs past the end and settles at 1
};

float ease(Ease curve, float t);

}  // namespace tp
