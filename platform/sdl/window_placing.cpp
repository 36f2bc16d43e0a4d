// The window's place, size and full screen as the desktop has them.
#include <cstdio>

#include "platform/sdl/display.h"

namespace tp::sdl {

std::vector<ScreenRect> Display::screens() const {
  std::vector<ScreenRect> out;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
  }
  // SDL numbers the primary screen 0; the rest keep its order.
  return out;
}

void Display::place(const WindowPlacement& p) {
  SDL_Window* w = window_.get();
  SDL_SetWindowSize(w, p.width, p.height);
  SDL_SetWindowPosition(w, p.x, p.y);
  windowed_ = p;
  windowed_.fullscreen = false;
  // Full screen on the screen the window was put on.
  if (p.fullscreen && SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    std::fprintf(stderr, "trainpuzzle: cannot switch full screen: %s\n", SDL_GetError());
}

WindowPlacement Display::placement() const {
  SDL_Window* w = window_.get();
  const Uint32 flags = SDL_GetWindowFlags(w);
  if ((flags & SDL_WINDOW_FULLSCREEN) == 0 && (flags & SDL_WINDOW_MINIMIZED) == 0) {
    SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(w, &windowed_.width, &windowed_.height);
  }
  WindowPlacement now = windowed_;
  now.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  return now;
}

}  // namespace tp::sdl
