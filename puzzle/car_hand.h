// The pointer on the board, written once for both puzzle directors: a press in the middle
// band picks up the car under it, the drag moves it under the board's rule, the release
// drops it (a swap or a return), and a car left held goes back. It changes the board value
// only; the gate, the sounds and the solved test stay with the director, which reads what
// the frame did.
#pragma once

#include <optional>

#include "platform/engine/math.h"
#include "puzzle/board.h"

namespace tp {
class Scene;
}

namespace tp::board {

// What one frame of the pointer did to the board, in the order it happened.
struct HandFrame {
  std::optional<Vec2> pressed_at;  // world point of a press this frame, wherever it fell
  bool pressed_in_band = false;    // that press fell in the middle band, on a car or not
  bool picked_up = false;          // and picked up a car
  bool dropped = false;            // a held car was let go: swapped, or back on its place
};

// One frame's press, drag and release, in that order (all three can fall in one frame).
// A car still held though the button is up (its release was never seen), or held when a
// new press comes, first goes back to its pick-up place: left where it was, it would
// stand off every home place for good.
HandFrame read_pointer(const Scene& scene, Board& board);

}  // namespace tp::board
