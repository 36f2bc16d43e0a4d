// Draws the engine's draw list with an SDL renderer, placed by the game's viewport and
// not clipped to it (the backgrounds, made larger than 16:9, fill the window around it;
// what they leave uncovered stays black): pictures by their screen rectangles (a
// negative size mirrors them), labels from the text cache, all tinted by their color and
// group transparency. What an opaque picture over the whole output hides is skipped,
// undecoded; so is a picture wholly under the opaque middle of another (the board under
// a pop-up's panel), a large one partly under it (the dimming backdrop) is drawn around
// it, and that middle itself without blending: a software rasteriser pays for every
// pixel, blended ones twice.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/screen_mapping.h"
#include "platform/engine/view.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_cache.h"

namespace tp::sdl {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, const PictureCache& pictures, TextCache& text);

  // Clears the whole output and draws `items` into `viewport` (drawable pixels).
  void paint(const std::vector<DrawItem>& items, const PixelRect& viewport);
  // Whether hidden work is skipped (the default); off, every item is drawn whole, which
  // must give the same pixels.
  void skip_hidden_work(bool skip) { skip_hidden_ = skip; }
  // The switches that reach the pixels, for comparing one frame with the next.
  std::uint32_t state() const { return skip_hidden_ ? 1u : 0u; }

 private:
  // The index of the nearest opaque, unfaded picture that covers the whole viewport, or 0.
  std::size_t first_seen(const std::vector<DrawItem>& items, const PixelRect& viewport) const;
  // Plans the items from `first` on: which the opaque middles of pictures above them
  // hide whole or in part; decodes only what will be drawn.
  void plan_hidden(const std::vector<DrawItem>& items, std::size_t first, const PixelRect& viewport);
  struct Plan {
    bool hidden = false;            // wholly under an opaque middle above it
    std::optional<SDL_Rect> hole;   // the part of it such a middle hides
    std::optional<SDL_Rect> solid;  // its own opaque middle, drawn without blending
  };
  void picture(const DrawItem& item, const PixelRect& vp, const Plan& plan);
  void label(const DrawItem& item, const PixelRect& vp);

  SDL_Renderer* renderer_;
  const PictureCache& pictures_;
  TextCache& text_;
  std::set<std::string, std::less<>> missing_;  // pictures already reported as missing
  std::vector<Plan> plans_;                     // this frame's, kept to reuse its memory
  bool skip_hidden_ = true;
  // NOTE: SDL's software renderer clips a scaled copy by cutting its source rectangle,
  // which moves the samples: there a picture is only ever drawn whole.
  bool clipped_draws_sample_alike_ = false;
};

// What the renderer has drawn so far (read before it is presented), as RGB pixels.
// Throws SdlError when the pixels cannot be read.
SurfacePtr capture(SDL_Renderer* renderer);
// capture() written to a PNG file, replacing a regular file there whole. Throws SdlError,
// or std::runtime_error "screenshot FILE cannot be written: WHY".
void save_screenshot(SDL_Renderer* renderer, const std::string& file);

}  // namespace tp::sdl
