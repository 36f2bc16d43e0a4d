// The offscreen screenshot: canvas and drawing kit made on demand for the screen size.
#include "platform/sdl/offscreen_shooter.h"

#include "platform/sdl/display.h"
#include "platform/sdl/font_locator.h"

namespace tp::sdl {

OffscreenShooter::OffscreenShooter(std::filesystem::path assets_folder) : assets_(std::move(assets_folder)) {}
OffscreenShooter::~OffscreenShooter() = default;

SDL_Renderer* OffscreenShooter::renderer() const { return canvas_ ? canvas_->renderer() : nullptr; }

void OffscreenShooter::shoot(const std::vector<DrawItem>& items, ScreenSize screen, const std::string& file) {
  paint(items, screen);
  save_screenshot(canvas_->renderer(), file);
}

void OffscreenShooter::paint(const std::vector<DrawItem>& items, ScreenSize screen) {
  const int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
  if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
    kit_.reset();  // its textures belong to the old renderer
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    canvas_ = std::make_unique<OffscreenCanvas>(w, h);
    kit_ = std::make_unique<DrawingKit>(canvas_->renderer(), assets_, find_japanese_font());
  }
  kit_->painter.paint(items, PixelRect{0, 0, w, h});
}

}  // namespace tp::sdl
