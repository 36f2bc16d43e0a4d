// Text labels as textures drawn by the browser's canvas text. A label is laid out once
// per text, size, box width and alignment and kept while it is drawn; labels not drawn
// for a while are dropped. As on the desktop, sizes are rendered on a ladder of steps
// about 6 % apart and scaled to the exact size, so a label growing in a pop-up costs a
// handful of renders. Lines break at "<BR>", "<br>" and newlines, and lines wider than
// the box wrap at a space when they have one, else between characters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/label_text.h"
#include "platform/engine/math.h"
#include "platform/engine/visuals.h"

namespace tp::web {

struct Label {
  unsigned texture = 0;
  float width = 0;  // pixels at the rendered size
  float height = 0;
  int rendered_size = 0;
  std::uint64_t last_used = 0;
};

// `line` cut into pieces no wider than `width` by `measure` (pixels of a string).
std::vector<std::string> wrap_line(const std::string& line, float width,
                                   const std::function<float(const std::string&)>& measure);

class Labels {
 public:
  Labels() = default;
  ~Labels();
  Labels(const Labels&) = delete;
  Labels& operator=(const Labels&) = delete;

  // The label for a box `box_width` pixels wide; null for empty text, and while the
  // font's glyphs for it are still on their way (the font comes in two parts).
  const Label* get(std::string_view text, float font_pixels, float box_width, TextAlign align);
  // Whether the last frame left out a label waiting for its glyphs.
  bool waiting() const { return waiting_; }
  // True once a font has arrived since the last call; the labels drawn until then are
  // drawn again (a browser that said their glyphs were in may have been wrong).
  bool font_arrived();
  // The width and height, in pixels, that the label's lines take when drawn at
  // `font_pixels` (no texture is made): what the page's tests hold against its box.
  Vec2 extent(std::string_view text, float font_pixels, float box_width) const;
  // Drops labels unused for some frames; call once per drawn frame.
  void end_frame();
  // After a lost WebGL context: every label's texture is gone; each is drawn again
  // when next shown.
  void forget_textures();

 private:
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, Label> labels_;
  bool waiting_ = false;      // in the last frame
  bool waiting_now_ = false;  // in the frame being drawn
};

}  // namespace tp::web
