// Letterbox geometry and window-to-screen mapping.
#include "platform/engine/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace tp {

// Fits a centred 16:9 rectangle into the window's pixels, by width first and by height where that
// is too tall. Size and pointer mapping both go through it, so they agree.
PixelRect game_viewport(int drawable_w, int drawable_h) {
  if (drawable_w <= 0 || drawable_h <= 0) return {};
  int w = drawable_w;
  int h = static_cast<int>(std::lround(w / kAspect));
  // A 2000x900 drawable would need 1125 rows at full width, so 900 rules, the width becomes 1600
  // and x is 200.
  if (h > drawable_h) {
    h = drawable_h;
    w = std::min(drawable_w, static_cast<int>(std::lround(h * kAspect)));
  }
  return {(drawable_w - w) / 2, (drawable_h - h) / 2, w, h};
}

Vec2 window_to_screen(Vec2 p, const WindowGeometry& g) {
  if (g.window_w <= 0 || g.window_h <= 0) return {};
  const float sx = static_cast<float>(g.drawable_w) / g.window_w;
  const float sy = static_cast<float>(g.drawable_h) / g.window_h;
  const PixelRect vp = game_viewport(g.drawable_w, g.drawable_h);
  const float px = p.x * sx - vp.x;
  const float py = p.y * sy - vp.y;
  return {px, vp.h - py};
}

ScreenSize screen_size(const WindowGeometry& g) {
  const PixelRect vp = game_viewport(g.drawable_w, g.drawable_h);
  return {static_cast<float>(vp.w), static_cast<float>(vp.h)};
}

}  // namespace tp
