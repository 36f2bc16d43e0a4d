// Draws the engine's draw list with an SDL renderer inside the game's viewport: black
// bars around it, pictures by their screen rectangles (a negative size mirrors them),
// labels from the text cache, all tinted by their color and group transparency. What an
// opaque picture over the whole viewport hides is skipped, undecoded.
#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "platform/sdl/picture_cache.h"
#include "platform/engine/screen_mapping.h"
#include "platform/sdl/text_cache.h"
#include "platform/engine/view.h"

namespace tp::sdl {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, const PictureCache& pictures, TextCache& text)
      : renderer_(renderer), pictures_(pictures), text_(text) {}

  // Clears the whole output and draws `items` into `viewport` (drawable pixels).
  void paint(const std::vector<DrawItem>& items, const PixelRect& viewport);

 private:
  // The index of the nearest opaque, unfaded picture that covers the whole viewport, or 0.
  std::size_t first_seen(const std::vector<DrawItem>& items, const PixelRect& viewport) const;
  void picture(const DrawItem& item, const PixelRect& vp);
  void label(const DrawItem& item, const PixelRect& vp);

  SDL_Renderer* renderer_;
  const PictureCache& pictures_;
  TextCache& text_;
  std::set<std::string, std::less<>> missing_;  // pictures already reported as missing
};

// What the renderer has drawn so far (read before it is presented), as RGB pixels.
// Throws SdlError when the pixels cannot be read.
SurfacePtr capture(SDL_Renderer* renderer);
// capture() written to a PNG file, replacing a regular file there whole. Throws SdlError,
// or std::runtime_error "screenshot FILE cannot be written: WHY".
void save_screenshot(SDL_Renderer* renderer, const std::string& file);

}  // namespace tp::sdl
