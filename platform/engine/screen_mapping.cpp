// Letterbox geometry and window-to-screen mapping.
#include "platform/engine/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace tp {

PixelRect game_viewport(int drawable_w, int drawable_h, const Insets& safe) {
  if (drawable_w <= 0 || drawable_h <= 0) return {};
  // Insets that leave no room (a browser reporting nonsense) are not honoured.
  const int left = std::clamp(safe.left, 0, drawable_w), right = std::clamp(safe.right, 0, drawable_w - left);
  const int top = std::clamp(safe.top, 0, drawable_h), bottom = std::clamp(safe.bottom, 0, drawable_h - top);
  const int area_w = drawable_w - left - right, area_h = drawable_h - top - bottom;
  if (area_w <= 0 || area_h <= 0) return game_viewport(drawable_w, drawable_h);
  int w = area_w;
  int h = static_cast<int>(std::lround(w / kAspect));
  if (h > area_h) {
    h = area_h;
    w = std::min(area_w, static_cast<int>(std::lround(h * kAspect)));
  }
  return {left + (area_w - w) / 2, top + (area_h - h) / 2, w, h};
}

PixelRect game_viewport(const WindowGeometry& g) { return game_viewport(g.drawable_w, g.drawable_h, g.safe); }

Vec2 window_to_screen(Vec2 p, const WindowGeometry& g) {
  if (g.window_w <= 0 || g.window_h <= 0) return {};
  const float sx = static_cast<float>(g.drawable_w) / g.window_w;
  const float sy = static_cast<float>(g.drawable_h) / g.window_h;
  const PixelRect vp = game_viewport(g);
  const float px = p.x * sx - vp.x;
  const float py = p.y * sy - vp.y;
  return {px, vp.h - py};
}

ScreenSize screen_size(const WindowGeometry& g) {
  const PixelRect vp = game_viewport(g);
  return {static_cast<float>(vp.w), static_cast<float>(vp.h)};
}

}  // namespace tp
