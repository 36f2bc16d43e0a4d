// Text labels as textures. A label is laid out once per text, size, box width and
// alignment and kept while it is drawn; labels not drawn for a while are dropped.
//
// Sizes are rendered on a ladder of steps about 6 % apart and the texture is scaled to
// the exact size, so a label that grows in a pop-up animation costs a handful of
// renders, not one per frame.
#pragma once

#include <SDL.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/label_text.h"
#include "platform/engine/visuals.h"
#include "platform/sdl/handles.h"

namespace tp::sdl {

struct TextBlock {
  TexturePtr texture;
  float width = 0;  // pixels at the rendered size
  float height = 0;
  int rendered_size = 0;
  std::uint64_t last_used = 0;
};

class TextCache {
 public:
  // Opens the font; throws SdlError when it does not open.
  TextCache(SDL_Renderer* renderer, const std::filesystem::path& font_file);

  // The label's texture for a box `box_width` pixels wide; lines longer than the box wrap
  // (at a space when the line has one, else between characters). Null for empty text.
  const TextBlock* get(std::string_view text, float font_pixels, float box_width, TextAlign align);
  // Drops labels unused for some frames; call once per drawn frame.
  void end_frame();
  std::size_t size() const { return blocks_.size(); }

 private:
  std::vector<std::string> wrap(const std::string& line, int width);
  SurfacePtr render(std::string_view text, int size, int wrap_width, TextAlign align);

  SDL_Renderer* renderer_;
  FontPtr font_;
  int font_size_ = 0;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, TextBlock> blocks_;
};

}  // namespace tp::sdl
