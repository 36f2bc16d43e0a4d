// Draws the engine's draw list with WebGL, placed by the game's viewport and not clipped
// to it (the backgrounds, larger than 16:9, fill the canvas around it; what they leave
// uncovered is black): pictures by their screen rectangles (a negative size mirrors
// them; a picture of an atlas page is its part of the page), labels from the label
// cache, all tinted by their color and group transparency. Textures hold premultiplied
// alpha, so fading is one multiply. All quads of a frame go to the GPU in one buffer;
// neighbours with the same texture share a draw call.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/engine/screen_mapping.h"
#include "platform/engine/view.h"
#include "platform/web/labels.h"
#include "platform/web/pictures.h"

namespace tp::web {

class Painter {
 public:
  // Needs the page's WebGL context current.
  Painter(Pictures& pictures, Labels& labels);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears the whole canvas (`canvas_w` x `canvas_h` pixels) and draws `items` placed by
  // `viewport` (pixels from the canvas's top left).
  void paint(const std::vector<DrawItem>& items, int canvas_w, int canvas_h, const PixelRect& viewport);
  // Makes the program and buffer again in a restored WebGL context (the old ones went
  // with the lost one).
  void rebuild();
  // False when the WebGL program did not link (then nothing is drawn); asked once after
  // the first frame.
  bool checked();
  // Whether the last paint left out a picture, or a label's glyphs, still on its way.
  bool waiting() const { return !waiting_.empty() || labels_.waiting(); }
  // True once one of those pictures has arrived, so that painting again would show it.
  // Asks only about them: the frames in between need not be painted to find out (the
  // font's arrival is the labels' to tell).
  bool waited_for_arrived();

 private:
  struct Quad {
    unsigned texture;
    float x, y, w, h;      // canvas pixels from its top left
    float u0, v0, u1, v1;  // the texture's part at its left, top, right and bottom edges
    Color color;
  };
  void build();
  void picture(const DrawItem& item, const PixelRect& vp);
  void label(const DrawItem& item, const PixelRect& vp);

  Pictures& pictures_;
  Labels& labels_;
  unsigned program_ = 0;
  unsigned buffer_ = 0;
  int size_uniform_ = -1;
  bool checked_ = false;
  std::vector<Quad> quads_;
  std::vector<float> vertices_;
  std::vector<std::string> waiting_;  // the pictures left out of the last paint, still on their way
};

}  // namespace tp::web
