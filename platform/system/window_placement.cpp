// Choosing where the desktop window opens.
#include "platform/system/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace tp {
namespace {

// Both spans must be positive before they multiply: a window off the screen sideways and downwards
// has two negative ones, whose product would pass for an area.
std::int64_t overlap(const WindowPlacement& w, const ScreenRect& s) {
  const std::int64_t across = std::min<std::int64_t>(w.x + w.width, s.x + s.width) - std::max(w.x, s.x);
  const std::int64_t down = std::min<std::int64_t>(w.y + w.height, s.y + s.height) - std::max(w.y, s.y);
  return across > 0 && down > 0 ? across * down : 0;
}

// The window shrunk to the screen (never below the smallest size) and moved onto it whole.
WindowPlacement fitted(WindowPlacement w, const ScreenRect& s, int min_width, int min_height) {
  // The upper bound is raised to the minimum because std::clamp needs its bounds in order: on a
  // screen 800 wide the window stays 960.
  w.width = std::clamp(w.width, min_width, std::max(min_width, s.width));
  w.height = std::clamp(w.height, min_height, std::max(min_height, s.height));
  w.x = std::clamp(w.x, s.x, std::max(s.x, s.x + s.width - w.width));
  w.y = std::clamp(w.y, s.y, std::max(s.y, s.y + s.height - w.height));
  return w;
}

WindowPlacement centred(WindowPlacement w, const ScreenRect& s) {
  w.x = s.x + (s.width - w.width) / 2;
  w.y = s.y + (s.height - w.height) / 2;
  return w;
}

}  // namespace

WindowPlacement opening_placement(const std::optional<WindowPlacement>& saved, const std::vector<ScreenRect>& screens) {
  constexpr int min_width = kSmallestWindowWidth, min_height = kSmallestWindowHeight;
  // No screen known (a display that reports none): the smallest window, at the origin.
  const ScreenRect primary = screens.empty() ? ScreenRect{0, 0, min_width, min_height} : screens.front();
  // A saved size of zero counts as a first start; its empty area would otherwise pass the quarter
  // test below.
  if (saved && saved->width > 0 && saved->height > 0) {
    for (const ScreenRect& s : screens) {
      const std::int64_t area = std::int64_t{saved->width} * saved->height;
      // The first screen that passes wins, not the one showing most.
      if (overlap(*saved, s) * 4 >= area) return fitted(*saved, s, min_width, min_height);
    }
    // Fitted first so the centring uses the final size, and again after it: 960 on a screen 800
    // wide at x 0 centres at -80 and moves back to 0.
    return fitted(centred(fitted(*saved, primary, min_width, min_height), primary), primary, min_width, min_height);
  }
  WindowPlacement first;
  first.width = std::max(min_width, primary.width * 8 / 10);
  first.height = first.width * 9 / 16;
  // A wide screen is limited by its height: 2560x1080 gives 2048x1152, over the 864 allowed, and
  // ends as 1536x864.
  if (first.height > std::max(min_height, primary.height * 8 / 10)) {
    first.height = std::max(min_height, primary.height * 8 / 10);
    first.width = std::max(min_width, first.height * 16 / 9);
  }
  first.height = std::max(first.height, min_height);
  return fitted(centred(first, primary), primary, min_width, min_height);
}

}  // namespace tp
