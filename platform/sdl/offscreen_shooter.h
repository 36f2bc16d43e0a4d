// Screenshots without a window or a video driver: one draw list painted by a software
// renderer into a plain surface and saved as PNG. The headless runner's `screenshot`
// uses it; pictures and the font are loaded on the first shot, so runs that take none
// never start SDL. This header keeps SDL out of its users.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/view.h"

struct SDL_Renderer;

namespace tp::sdl {

struct DrawingKit;
class OffscreenCanvas;

class OffscreenShooter {
 public:
  explicit OffscreenShooter(std::filesystem::path assets_folder);
  ~OffscreenShooter();
  OffscreenShooter(const OffscreenShooter&) = delete;
  OffscreenShooter& operator=(const OffscreenShooter&) = delete;

  // Throws SdlError or FontNotFound (both std::runtime_error) with the reason.
  void shoot(const std::vector<DrawItem>& items, ScreenSize screen, const std::string& file);
  // Draws without saving; the backend's tests then read the pixels from renderer().
  void paint(const std::vector<DrawItem>& items, ScreenSize screen);
  SDL_Renderer* renderer() const;
  const DrawingKit* kit() const { return kit_.get(); }

 private:
  std::filesystem::path assets_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  std::unique_ptr<DrawingKit> kit_;
};

}  // namespace tp::sdl
