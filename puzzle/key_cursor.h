// The board played from the keys, for both puzzle directors: a cursor stands on one home
// place, the arrows move it to the next place of the row or column; Enter lifts the car
// on it, the arrows then carry that car to a neighbouring place as a drag would (within
// its reach, under the board's drag rule) and Enter lets go of it with the pointer's
// drop rules; Escape puts it back. Like the pointer it changes the board value only; the
// director keeps the gate, the sounds and the solved test, and reads what the frame did.
//
// The cursor is a highlight made on first use (object "KeyCursor"), shown while the keys'
// focus stands on the board and the board takes input.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "puzzle/board.h"

namespace tp {
class Scene;
}

namespace tp::board {

// On the cursor's object: where it stands, for the runner's dump.
class KeyCursorMark : public Component {
  TP_COMPONENT_NAMED(KeyCursorMark, "KeyCursor")
 public:
  int place = 0;      // index of the home place, in board order
  bool held = false;  // a car is lifted by the keys
  void inspect(Inspector& in) override {
    in.field("place", place);
    in.field("held", held);
  }
};

// What one key did to the board.
struct KeyFrame {
  bool picked_up = false;
  bool dropped = false;  // swapped, or back on its place
};

class KeyCursor {
 public:
  // The board's key of this frame (none most frames).
  KeyFrame frame(std::optional<Key> key, Board& board);
  // Whether the keys hold the board's held car (the pointer then leaves it alone until it presses).
  bool holding(const Board& board) const { return held_ && board.held == held_; }
  // The pointer pressed: whatever the keys held is the pointer's business from now on.
  void let_go() { held_.reset(); }
  // Shows the cursor on its place (on the held car), or hides it.
  void show(Scene& scene, bool visible, const Board& board);

 private:
  // The home place `steps` columns and rows from `from` (rows count downwards), if any.
  std::optional<std::size_t> neighbour(const std::vector<Vec2>& homes, std::size_t from, int columns, int rows) const;

  std::size_t place_ = 0;
  std::optional<std::size_t> held_;  // the car the keys lifted
  std::size_t lifted_from_ = 0;      // the place the held car was lifted from
  int columns_ = 0, rows_ = 0;       // how far the held car is carried, in places
  ObjectRef cursor_;
};

}  // namespace tp::board
