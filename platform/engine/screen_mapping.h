// Where the game's screen sits inside the window, and how window positions become the
// game's screen positions.
//
// The game is laid out for a phone held sideways at 16:9 (canvases reference 1920x1080,
// the camera shows 10 world units of height). The window may have any shape: the game's
// screen is the largest 16:9 rectangle in the middle of the window's pixels, with black
// bars on the other sides (letterbox), so nothing is stretched and nothing of the board
// is cut off. Positions handed to the game are pixels of that rectangle from its bottom
// left, in drawable pixels (a high-DPI window has more of them than window units).
#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace tp {

inline constexpr float kAspect = 16.0f / 9.0f;

// A rectangle in drawable pixels, from the window's top left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct WindowGeometry {
  int window_w = 0, window_h = 0;      // window units (what mouse events report)
  int drawable_w = 0, drawable_h = 0;  // renderer output pixels
};

// The game's screen inside the drawable area.
PixelRect game_viewport(int drawable_w, int drawable_h);

// A point in window units (from the top left, as SDL reports it) to the game's screen
// position (pixels from the bottom left of the viewport). Points on the bars map outside
// the screen's range; the game ignores them as it would a touch off its screen.
Vec2 window_to_screen(Vec2 window_point, const WindowGeometry& geometry);

// The screen size the engine gets for this window.
ScreenSize screen_size(const WindowGeometry& geometry);

}  // namespace tp
