// Whether a frame needs painting: its draw list, the output it goes to and the painter's
// state, compared with the last frame presented. A board left alone draws the same list
// sixty times a second; painting and presenting it again changes no pixel and costs the
// rasteriser (and a phone's battery) as much as a moving picture, so the front ends skip
// both for a frame equal to the one on screen. The game's own step runs on regardless.
//
// NOTE: the list's pictures and texts are pointers into the scene, and a label's text can
// change in place: the gate keeps its own copy of every string, never the pointers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/screen_mapping.h"
#include "platform/engine/view.h"

namespace tp {

// Everything besides the draw list that reaches the pixels.
struct PaintTarget {
  int output_w = 0, output_h = 0;   // the whole drawable area, cleared every paint
  PixelRect viewport;               // where the game's screen sits in it
  std::uint32_t painter_state = 0;  // a backend's switches that change pixels
  friend bool operator==(const PaintTarget&, const PaintTarget&) = default;
};

// Frames presented and frames skipped for being equal to the one on screen.
struct PaintCounts {
  std::uint64_t presented = 0;
  std::uint64_t skipped = 0;
};

class PaintGate {
 public:
  // True when this frame is to be painted and presented (it is then the one kept);
  // false when it equals the frame on screen. Counts either way.
  bool admit(const std::vector<DrawItem>& items, const PaintTarget& target);
  // The next frame paints whatever it holds: what is on screen is no longer what was
  // painted (an expose, a restored context, a resize), or was not final (a picture
  // still on its way was left out).
  void repaint() { repaint_ = true; }
  const PaintCounts& counts() const { return counts_; }

 private:
  // One draw item as kept: its strings are slices of `strings_`.
  struct Kept {
    DrawItem::Kind kind = DrawItem::Kind::Sprite;
    bool has_picture = false, has_text = false;
    std::uint32_t picture_at = 0, picture_size = 0, text_at = 0, text_size = 0;
    Vec2 center, size;
    Color color;
    float font_pixels = 0;
    TextAlign align = TextAlign::Center;
  };
  bool same(const std::vector<DrawItem>& items, const PaintTarget& target) const;
  void keep(const std::vector<DrawItem>& items, const PaintTarget& target);

  bool repaint_ = true;  // nothing is on screen before the first frame
  PaintTarget target_;
  std::vector<Kept> kept_;
  std::string strings_;
  PaintCounts counts_;
};

}  // namespace tp
