// What the player sees: scene sprites, interface canvases with their images, text labels
// and tappable controls, and group transparency. These components hold data only; the
// drawing backend reads them through view.h. They are final: GameObject::get finds them
// by their registered name alone.
#pragma once

#include <string>

#include "platform/engine/callback.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace tp {

// A picture in the world, drawn by world position, z (smaller is nearer) and scale.
class SpriteRenderer final : public Component {
  TP_COMPONENT(SpriteRenderer)
 public:
  std::string picture;  // asset id, e.g. "trains/c0_t0_e0"; empty draws nothing
  Vec2 size{1, 1};      // world units at scale 1
  Color color;
};

// The root of an interface layer. Its descendants are placed in reference pixels around
// the canvas's middle; the canvas is scaled to fit the screen without distortion.
class Canvas final : public Component {
  TP_COMPONENT(Canvas)
 public:
  Vec2 reference_size{1920, 1080};
  int sort_order = 0;  // higher canvases are drawn over lower ones
};

// The reference pixels a full-screen picture or cover spans on a canvas: the 1920x1080
// screen and the margin around it that wider (up to 2.4:1) and taller (4:3) screens show
// instead of black bars (see screen_mapping.h).
inline constexpr Vec2 kFullCover{2640, 1480};

// A picture on a canvas. A drawn image takes the presses that land on it: nothing it
// covers (a control of a lower layer, a car of the board) is pressed through it.
class Image final : public Component {
  TP_COMPONENT(Image)
 public:
  std::string picture;
  Vec2 size{100, 100};  // reference pixels at scale 1
  Color color;
  // False for a dim that lets play go on around a panel: presses pass through it.
  bool takes_pointer = true;
};

// The smallest font size of an interface label, in reference pixels: 12.5 CSS pixels on a
// landscape phone only 375 pixels tall, where 1080 reference pixels are 375 CSS pixels.
inline constexpr float kSmallestFontSize = 36;

enum class TextAlign { Left, Center, Right };

// A text label on a canvas, or in the world (then its sizes are in world units and it is
// drawn among the sprites by its z). "<BR>" and "<br>" in the text are line breaks.
class Text final : public Component {
  TP_COMPONENT(Text)
 public:
  std::string text;
  float font_size = 40;  // reference pixels (world units outside a canvas)
  Vec2 size{400, 80};    // the box the text is laid out in
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAlign align = TextAlign::Center;
  void inspect(Inspector& in) override { in.field("text", text); }
};

// The transparency of an object and everything under it (1 opaque, 0 invisible).
class CanvasGroup final : public Component {
  TP_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  void inspect(Inspector& in) override { in.field("alpha", alpha); }
};

// A tappable control. A tap is a press and a release inside the same control; the
// topmost active control under the pointer takes it, interface controls before any
// control on a scene object in the world, and none when an image drawn over it takes
// the press (a pop-up's panel). A picture inside a control's area and under it in the
// tree (its icon) is part of the control.
class Button final : public Component {
  TP_COMPONENT(Button)
 public:
  Vec2 size{200, 100};  // hit area at scale 1: reference pixels, world units in the world
  Callback<void()> on_tap;
  // A press that starts on this control does not reach the components that read the
  // pointer (the board): an ad or a form lying over the game takes it, as the native
  // views of the ads and consent SDKs do on a phone.
  bool shields_pointer = false;
  // What the back key (Escape, a phone's back button) does when this control is the
  // topmost one that answers it: a pop-up's close control is tapped by it, exactly as a
  // finger would; a form that wants an answer (the consent form) keeps it from closing
  // anything beneath. With no control answering, the game is on a bare board or title
  // and the key leaves it (see Scene::back_answer).
  enum class Back { Ignores, Taps, Keeps };
  Back back = Back::Ignores;
};

}  // namespace tp
