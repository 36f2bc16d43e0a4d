// What the window tests share: a display to open windows on (the X server when there is
// one, else SDL's offscreen driver), where a world point lies in window units, and mouse
// events pushed as a real mouse would send them.
#pragma once

#include <SDL.h>
#include <cstdlib>

#include "platform/engine/camera.h"
#include "platform/engine/screen_mapping.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/display.h"

namespace tp::sdl {

inline void use_a_display() {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A window of `width` x `height` on the game's own assets.
inline DesktopConfig window_of(int width, int height) {
  DesktopConfig config;
  config.window.width = width;
  config.window.height = height;
  config.assets = TP_SOURCE_ASSETS;
  return config;
}

// The window most of the window tests open: the smallest the game allows.
inline DesktopConfig smallest_window() { return window_of(960, 540); }

// Where a world point is drawn, in window units (as a mouse event over it reports).
inline Vec2 window_point_of(Vec2 world, const Camera& camera, const WindowGeometry& g) {
  const Vec2 s = camera.world_to_screen({world.x, world.y, 0}, screen_size(g));
  const PixelRect vp = game_viewport(g.drawable_w, g.drawable_h);
  const float k = static_cast<float>(g.window_w) / g.drawable_w;
  return {(vp.x + s.x) * k, (vp.y + vp.h - s.y) * k};
}

inline void push_mouse(Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

// The X server's own pointer sits somewhere over a new window, and its enter and motion
// events (late ones, on a loaded machine) would mix with the drag a test makes. They
// carry the window's id; the test's own events carry none.
inline int only_the_tests_mouse(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEMOTION: return e->motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e->button.windowID == 0;
    default: return 1;
  }
}

}  // namespace tp::sdl
