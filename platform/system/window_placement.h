// Where the desktop window stands: its place and size in window units on the desktop
// (screens side by side in one space) and whether it is full screen, and the choice of
// where to open it: where it stood when the game last closed, if a screen still shows
// it, else sized to the screen. Plain values, so both are tested without a window.
#pragma once

#include <optional>
#include <vector>

namespace tp {

// The smallest window, in window units: below it the game's smallest texts (the menu's
// notes) are no longer readable.
inline constexpr int kSmallestWindowWidth = 960;
inline constexpr int kSmallestWindowHeight = 540;

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;  // a screen's usable area (without panels, docks)
  bool operator==(const ScreenRect&) const = default;
};

struct WindowPlacement {
  // The window's place and size when not full screen (kept while it is, to go back to).
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

// The placement to open the window with. `saved` is the last one remembered (none at a
// first start); `screens` the screens there are now, the first the primary one. A saved
// window goes back where it was when at least a quarter of it is still on one screen,
// else onto the primary screen, its middle; either way shrunk to fit that screen and moved
// onto it whole. A first start takes the largest 16:9 window within 80% of the primary
// screen, never smaller than the smallest window, in its middle.
WindowPlacement opening_placement(const std::optional<WindowPlacement>& saved, const std::vector<ScreenRect>& screens);

}  // namespace tp
