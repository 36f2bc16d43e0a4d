// Window, renderer and offscreen canvas set-up.
#include "platform/sdl/display.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/sdl/font_locator.h"
#include "platform/sdl/png_file.h"

namespace tp::sdl {

DrawingKit::DrawingKit(SDL_Renderer* renderer, const std::filesystem::path& assets, const std::filesystem::path& font)
    : pictures(renderer, assets / "pictures"), text(renderer, font), painter(renderer, pictures, text) {}

Display::Display(const WindowConfig& c) {
  // With no display SDL falls back on a driver that draws nowhere: a window nobody can
  // see. That is an error unless the driver was asked for (SDL_VIDEODRIVER).
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string chosen = driver ? driver : "";
  if ((chosen == "offscreen" || chosen == "dummy" || chosen == "evdev") && !SDL_getenv("SDL_VIDEODRIVER"))
    throw std::runtime_error("no display to open the window on (SDL fell back on its \"" + chosen +
                             "\" video driver, which shows nothing); start the game in a desktop session, or "
                             "set SDL_VIDEODRIVER=" +
                             chosen + " to run without a display on purpose");
  // Smooth scaling of pictures drawn at other sizes than their files.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touches are read as touches; the mouse events SDL would make from them are not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Shown by the desktop loop with the first frame drawn (see Desktop), never black.
  flags |= SDL_WINDOW_HIDDEN;
  const int w = std::max(c.width, kMinimumWindow.first), h = std::max(c.height, kMinimumWindow.second);
  window_.reset(SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!window_) throw SdlError("the window does not open");
  if (!c.icon.empty()) {
    // Without its icon the game still plays; the system shows its own.
    SurfacePtr icon(load_png(c.icon));
    if (icon)
      SDL_SetWindowIcon(window_.get(), icon.get());
    else
      std::fprintf(stderr, "trainpuzzle: no window icon: %s\n", SDL_GetError());
  }
  // Smaller than this, the game's smallest texts (the menu's notes) are no longer readable.
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWindow.first, kMinimumWindow.second);

  const Uint32 vsync = c.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | vsync));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw SdlError("no renderer for the window");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void Display::show() {
  SDL_ShowWindow(window_.get());
  // On X11 showing writes the window's size hints anew, without the smallest size: the
  // window manager would let the window shrink below it. So it is given again.
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWindow.first, kMinimumWindow.second);
}

WindowGeometry Display::geometry() const {
  WindowGeometry g;
  SDL_GetWindowSize(window_.get(), &g.window_w, &g.window_h);
  SDL_GetRendererOutputSize(renderer_.get(), &g.drawable_w, &g.drawable_h);
  return g;
}

std::string Display::renderer_name() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name ? info.name : "unknown";
}

OffscreenCanvas::OffscreenCanvas(int width, int height) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) throw SdlError("no offscreen surface");
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) throw SdlError("no software renderer");
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

}  // namespace tp::sdl
