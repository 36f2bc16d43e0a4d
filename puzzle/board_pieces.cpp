// The car objects that show the board.
#include "puzzle/board_pieces.h"

#include "platform/engine/game_object.h"
#include "platform/engine/physics2d.h"
#include "puzzle/board_rules.h"

namespace tp::board {

Board board_of(const std::vector<ObjectRef>& pieces, DragRule rule) {
  Board b;
  // Every list gets one entry per piece, even for a missing one, so index i means the same car in
  // all of them and in `pieces`.
  for (ObjectRef piece : pieces) {
    const Vec2 at = piece ? piece->position().xy() : Vec2{};
    b.homes.push_back(at);
    b.cars.push_back(piece ? at : Board::kGone);
    b.names.push_back(piece ? piece->name() : std::string());
    b.shown.push_back(piece && piece->active_in_hierarchy());
    Board::Box box;
    // A car without a collider keeps the default box.
    if (const auto* collider = piece ? piece->get<BoxCollider2D>() : nullptr) {
      const Bounds2D bounds = bounds_of(*collider);
      // Stored relative to the car, so the box travels with it: a car at (1, 2) whose collider is
      // centred on (1, 2.5) gets the offset (0, 0.5).
      box = {bounds.center - at, bounds.extents};
    }
    b.boxes.push_back(box);
  }
  b.rule = rule;
  return b;
}

void show_places(const Board& board, const std::vector<ObjectRef>& pieces) {
  for (std::size_t i = 0; i < pieces.size() && i < board.cars.size(); ++i) {
    if (!pieces[i]) continue;
    // An empty `held` equals no index, so with nothing held all cars are drawn at rest.
    const bool held = board.held == i;
    pieces[i]->set_position({board.cars[i].x, board.cars[i].y, held ? kHeldDepth : 0});
    pieces[i]->set_local_scale(held ? kHeldScale : kRestingScale);
  }
}

void show_visibility(const Board& board, const std::vector<ObjectRef>& pieces) {
  for (std::size_t i = 0; i < pieces.size() && i < board.shown.size(); ++i)
    if (pieces[i]) pieces[i]->set_active(board.shown[i]);
}

std::string positions_text(const Board& board) {
  std::string text;
  for (std::size_t i = 0; i < board.cars.size(); ++i)
    if (board.cars[i] != Board::kGone) text += position_line(board.names[i], board.cars[i]);
  return text;
}

Vec2 middle_of(const std::vector<Vec2>& homes) {
  Vec2 sum;
  for (const Vec2& h : homes) sum = sum + h;
  // Without homes the division would give infinity and spoil the result, so the untouched sum is
  // returned.
  return homes.empty() ? sum : sum * (1.0f / static_cast<float>(homes.size()));
}

}  // namespace tp::board
