// Where the game's screen sits inside the window, and how window positions become the
// game's screen positions.
//
// The game is laid out for a phone held sideways at 16:9 (canvases reference 1920x1080,
// the camera shows 10 world units of height). The window may have any shape: the game's
// screen is the largest 16:9 rectangle in the middle of the window's safe area (the
// window less the edges a notch, rounded corners or a home indicator take), so nothing
// is stretched and nothing of the board or its controls is cut off or hidden. The
// painters draw the scene's background beyond that rectangle to the window's edges
// (the backgrounds are made larger than 16:9 for this), so a wider or taller screen
// shows more sky and meadow instead of black bars. Positions handed to the game are
// pixels of that rectangle from its bottom left, in drawable pixels (a high-DPI window
// has more of them than window units).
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

// The edges of the drawable area that the game's screen keeps clear of, in drawable pixels.
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Insets&, const Insets&) = default;
};

struct WindowGeometry {
  int window_w = 0, window_h = 0;      // window units (what mouse events report)
  int drawable_w = 0, drawable_h = 0;  // renderer output pixels
  Insets safe;                         // the safe area's insets (none on the desktop)
};

// The game's screen inside the drawable area: the largest 16:9 rectangle in the middle
// of the area left inside `safe`.
PixelRect game_viewport(int drawable_w, int drawable_h, const Insets& safe = {});
PixelRect game_viewport(const WindowGeometry& geometry);

// A point in window units (from the top left, as SDL reports it) to the game's screen
// position (pixels from the bottom left of the viewport). Points on the bars map outside
// the screen's range; the game ignores them as it would a touch off its screen.
Vec2 window_to_screen(Vec2 window_point, const WindowGeometry& geometry);

// The screen size the engine gets for this window.
ScreenSize screen_size(const WindowGeometry& geometry);

}  // namespace tp
