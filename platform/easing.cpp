// The easing table.
#include "platform/easing.h"

#include <cmath>
#include <numbers>

namespace tp {

namespace {
// Shapes a tween's progress: ease handles both ends itself and passes what lies between to the
// curve its table holds for the enum value.
float linear(float t) { return t; }
float in_sine(float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); }
float out_quad(float t) { return 1 - (1 - t) * (1 - t); }
float out_back(float t) {
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}
float out_elastic(float t) {
  if (t <= 0) return 0;
  // Here the formula would give about 1.0005, not 1.
  if (t >= 1) return 1;
  constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
}

using Curve = float (*)(float);
// Indexed by the enum's value, so the order must match Ease.
constexpr Curve kCurves[] = {
    out_quad,     // Default
    linear,       // Linear
    in_sine,      // InSine
    out_quad,     // OutQuad
    out_back,     // OutBack
    out_elastic,  // OutElastic
};
}  // namespace

float ease(Ease curve, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return kCurves[static_cast<int>(curve)](t);
}

}  // namespace tp
