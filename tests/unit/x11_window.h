// What the X server holds of a window (what a window manager reads): its UTF-8 name and
// its icon. Kept apart because Xlib's macros clash with the game's names.
#pragma once

#include <SDL.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tp::test {

// None when the window is not an X11 window (or the build has no Xlib).
std::optional<std::string> x11_window_name(SDL_Window* window);
// The smallest size the window manager is told (WM_NORMAL_HINTS); none without one.
std::optional<std::pair<int, int>> x11_minimum_size(SDL_Window* window);
// What the window shows on screen now, as 0xRRGGBB pixels row by row, and its width;
// none when it is not an X11 window or not on screen.
struct ScreenPixels {
  int width = 0, height = 0;
  std::vector<unsigned long> rgb;
};
std::optional<ScreenPixels> x11_window_pixels(SDL_Window* window);
// Sends the window a key press and its release through the X server (an X key name such as
// "Right", "Return", "Tab"), as a keyboard would; false when it is not an X11 window.
bool x11_press_key(SDL_Window* window, const char* key_name, bool shift = false);
// _NET_WM_ICON: width, height, then one ARGB pixel per value; empty when absent.
std::optional<std::vector<unsigned long>> x11_window_icon(SDL_Window* window);

}  // namespace tp::test
