// Draws the engine's draw list with WebGL inside the game's viewport: black bars around
// it, pictures by their screen rectangles (a negative size mirrors them), labels from the
// label cache, all tinted by their color and group transparency. Textures hold
// premultiplied alpha, so fading is one multiply. All quads of a frame go to the GPU in
// one buffer; neighbours with the same texture share a draw call.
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

  // Clears the whole canvas (`canvas_w` x `canvas_h` pixels) and draws `items` into
  // `viewport` (pixels from the canvas's top left).
  void paint(const std::vector<DrawItem>& items, int canvas_w, int canvas_h, const PixelRect& viewport);
  // Makes the program and buffer again in a restored WebGL context (the old ones went
  // with the lost one).
  void rebuild();
  // False when the WebGL program did not link (then nothing is drawn); asked once after
  // the first frame.
  bool checked();

 private:
  struct Quad {
    unsigned texture;
    float x, y, w, h;  // viewport pixels from its top left
    bool flip_x, flip_y;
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
};

}  // namespace tp::web
