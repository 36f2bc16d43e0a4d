// The game's window and its renderer, and the drawing kit (pictures, labels, painter)
// that works on any renderer: the window's, or a software renderer on a plain surface
// for screenshots without a display.
#pragma once

#include <SDL.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/screen_mapping.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/offscreen_shooter.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/system/window_placement.h"

namespace tp::sdl {

// Pictures and labels loaded for one renderer, and the painter that draws with them.
struct DrawingKit {
  DrawingKit(SDL_Renderer* renderer, const std::filesystem::path& assets_folder, const std::filesystem::path& font);
  TtfGuard ttf;
  PictureCache pictures;
  TextCache text;
  Painter painter;
};

// The smallest window, in window units: 960x540.
inline constexpr std::pair<int, int> kMinimumWindow{kSmallestWindowWidth, kSmallestWindowHeight};

class Display {
 public:
  // Opens the video subsystem, the window and an accelerated renderer (software when
  // there is none). Throws SdlError.
  explicit Display(const WindowConfig& config);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  Uint32 window_id() const { return SDL_GetWindowID(window_.get()); }
  WindowGeometry geometry() const;
  // Puts the hidden window on screen (it opens hidden; see Desktop).
  void show();
  // True when presenting waits for the display's refresh (otherwise the loop paces itself).
  bool vsync() const { return vsync_; }
  std::string renderer_name() const;

  // The screens' usable areas, the primary one first (window_placing.cpp).
  std::vector<ScreenRect> screens() const;
  // Moves and sizes the window, then makes it full screen if asked, on the screen it stands on.
  void place(const WindowPlacement& placement);
  // Where the window stands now; while full screen, where it stood before.
  WindowPlacement placement() const;

 private:
  SubsystemGuard video_{SDL_INIT_VIDEO};
  WindowPtr window_;
  RendererPtr renderer_;
  bool vsync_ = false;
  mutable WindowPlacement windowed_;  // the last place seen out of full screen
};

// A software renderer drawing into a surface of a given size, with no window and no
// video driver: what the headless runner's `screenshot` uses.
class OffscreenCanvas {
 public:
  OffscreenCanvas(int width, int height);
  SDL_Renderer* renderer() const { return renderer_.get(); }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
};

}  // namespace tp::sdl
