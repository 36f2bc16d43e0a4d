// From scene objects to the screen: where an object stands on screen, which interface
// control is under a point, and the ordered list of things to draw. Backends draw the
// list; the headless runner reads positions from here.
//
// Draw order: scene sprites first, far to near (larger z first; equal z in scene order),
// then each canvas by its sort order, its objects in scene order (later on top).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/visuals.h"

namespace tp {

class Scene;
class GameObject;

// The canvas an object belongs to (itself or its nearest ancestor with one), or nullptr.
const Canvas* canvas_of(const GameObject& object);
// Pixels per reference pixel for a canvas on this screen: the canvas fits the screen.
float canvas_factor(const Canvas& canvas, ScreenSize screen);
// The object's position on screen, pixels from the bottom left.
Vec2 screen_position(const Scene& scene, const GameObject& object);
// The topmost active control (Button) whose area holds the point, or none; also none
// where an interface image that takes the pointer lies over it (see Button).
ObjectRef control_at(const Scene& scene, Vec2 screen_point);
// The topmost interface element at the point that keeps a press from the world beneath
// it (the board, the controls on scene objects): a control, or a drawn image that takes
// the pointer. None where the interface leaves the world open.
ObjectRef interface_at(const Scene& scene, Vec2 screen_point);
// The topmost active control, in the same order, that answers the back key (its
// `back` is not Ignores), or none.
ObjectRef back_control(const Scene& scene);
// What hides that control from a finger: the pop-up (its tagged root, else the object)
// whose drawn panel lies over the control's middle, or none. The back key does what a
// finger could, so a close control hidden this way keeps the key instead.
ObjectRef back_cover(const Scene& scene, const GameObject& control);

struct DrawItem {
  enum class Kind { Sprite, Image, Text };
  Kind kind = Kind::Sprite;
  const std::string* picture = nullptr;  // Sprite and Image
  const std::string* text = nullptr;     // Text
  Vec2 center;                           // screen pixels from the bottom left
  Vec2 size;                             // screen pixels
  Color color;                           // alpha already multiplied by group transparency
  float font_pixels = 0;
  TextAlign align = TextAlign::Center;
};

// Everything visible this frame, in drawing order. Pointers stay valid until the scene changes.
std::vector<DrawItem> build_draw_list(const Scene& scene);

}  // namespace tp
