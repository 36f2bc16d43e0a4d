// The held car, written once for both puzzle directors: a press in the middle band lifts the
// car under the pointer, the drag moves it under the director's rule, the release swaps it with
// the first car it covers by a quarter or sends it back, and a car left held goes home.
// The director keeps the held car in its own fields and lends them for the call; the gate,
// the sounds and the solved test stay with the director, which reads what the frame did.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace tp {
class Scene;
}

namespace tp::board {

enum class DragRule {
  OneAxis,  // along the axis of the larger displacement, one at a time (the main board)
  Free,     // both axes at once, diagonally too (the picture puzzle)
};

// What one frame of the pointer did to the board, in the order it happened.
struct HandFrame {
  std::optional<Vec2> pressed_at;  // world point of a press this frame, wherever it fell
  bool pressed_in_band = false;    // that press fell in the middle band, on a car or not
  bool picked_up = false;          // and lifted a car
  bool dropped = false;            // a held car was let go: swapped, or back on its place
};

class CarHand {
 public:
  // Borrows the director's held car and its pick-up place for the length of one call.
  CarHand(ObjectRef& selected, Vec3& original) : selected_(selected), original_(original) {}

  // One frame's press, drag and release, in that order (all three can fall in one frame).
  // A car still held though the button is up (its release was never seen), or held when a
  // new press comes, first goes back to its pick-up place: left where it was, it would
  // stand off every home place for good.
  HandFrame frame(const Scene& scene, const std::vector<ObjectRef>& pieces, DragRule rule);

  // Puts a held car back on its pick-up place, at rest, and lets go of it.
  void put_back();
  // Lifts this car, as a press on it does: enlarged and in front of the others.
  void lift(ObjectRef car);
  // Lets go of the held car: swapped with the first car it covers by a quarter, else back.
  void drop(const std::vector<ObjectRef>& pieces);
  ObjectRef held() const { return selected_; }
  Vec3 picked_up_at() const { return original_; }
  // Moves the held car towards a world point under the drag rule, as the pointer would.
  void move_towards(Vec2 point, DragRule rule);

 private:
  void press(const Scene& scene, HandFrame& out);
  void drag(const Scene& scene, DragRule rule);

  ObjectRef& selected_;
  Vec3& original_;
};

}  // namespace tp::board
