// Easing curves: free functions of t in [0, 1] picked by an enum, so adding a curve is
// one enum value and one case. Every curve gives 0 at t = 0 and exactly 1 at t = 1.
// Inline because tweens evaluate one per animation per frame.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace tp {

enum class Ease : std::uint8_t {
  Default,  // the tween facility's default: OutQuad
  Linear,
  InSine,
  OutQuad,
  OutBack,     // overshoots by about 10 % before settling (overshoot 1.70158)
  OutElastic,  // springs past the end and settles at 1
};

namespace curves {
inline float linear(float t) { return t; }
inline float in_sine(float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); }
inline float out_quad(float t) { return 1 - (1 - t) * (1 - t); }
inline float out_back(float t) {
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}
inline float out_elastic(float t) {
  constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
  return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
}
}  // namespace curves

inline float ease(Ease curve, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case Ease::Linear: return curves::linear(t);
    case Ease::InSine: return curves::in_sine(t);
    case Ease::OutBack: return curves::out_back(t);
    case Ease::OutElastic: return curves::out_elastic(t);
    case Ease::Default:
    case Ease::OutQuad: break;
  }
  return curves::out_quad(t);
}

}  // namespace tp
