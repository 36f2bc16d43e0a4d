// The primary pointer (mouse button or first touch) as the game reads it each frame.
// Positions are screen pixels from the bottom left.
#pragma once

#include "platform/engine/math.h"

namespace tp {

struct PointerState {
  Vec2 position;
  bool went_down = false;  // pressed this frame
  bool held = false;       // down this frame (also in the frame it went down)
  bool went_up = false;    // released this frame
};

struct ScreenSize {
  float width = 1920;
  float height = 1080;
};

}  // namespace tp
