// The primary pointer (mouse button or first touch) as the game reads it each frame, and
// the keys the game knows. Positions are screen pixels from the bottom left.
#pragma once

#include "platform/engine/math.h"

namespace tp {

struct PointerState {
  Vec2 position;
  bool went_down = false;  // pressed this frame
  bool held = false;       // down this frame (also in the frame it went down)
  bool went_up = false;    // released this frame
};

// A key press as the game reads it, whatever sent it: a keyboard (arrows, Enter or Space,
// Escape, Tab and Shift+Tab), a gamepad (d-pad or stick, A, B, the shoulder buttons) or
// the runner's `key` command.
enum class Key { Up, Down, Left, Right, Confirm, Back, Next, Previous };

struct ScreenSize {
  float width = 1920;
  float height = 1080;
};

}  // namespace tp
