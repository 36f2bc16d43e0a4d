// The shared car operations of the two puzzle directors.
#include "puzzle/board_pieces.h"

#include "platform/engine/game_object.h"
#include "platform/engine/physics2d.h"
#include "puzzle/board_rules.h"

namespace tp::board {

bool overlapping_enough(ObjectRef piece, ObjectRef selected) {
  if (!piece || !selected || piece == selected) return false;
  const auto* a = piece->get<BoxCollider2D>();
  const auto* b = selected->get<BoxCollider2D>();
  if (!a || !b) return false;
  return overlaps_enough(bounds_of(*a), bounds_of(*b));
}

Board board_of(const std::vector<ObjectRef>& pieces, const std::vector<Vec2>& homes, DragRule rule) {
  Board b;
  for (ObjectRef piece : pieces) {
    b.cars.push_back(piece ? piece->position().xy() : Board::kGone);
    b.names.push_back(piece ? piece->name() : std::string());
    b.shown.push_back(piece && piece->active_in_hierarchy());
  }
  b.homes = homes;
  b.rule = rule;
  return b;
}

void place_cars(const std::vector<ObjectRef>& pieces, const std::vector<Vec2>& at) {
  for (std::size_t i = 0; i < pieces.size() && i < at.size(); ++i)
    if (pieces[i]) pieces[i]->set_position({at[i].x, at[i].y, 0});
}

void set_depth(ObjectRef piece, float z) {
  if (!piece) return;
  Vec3 p = piece->position();
  p.z = z;
  piece->set_position(p);
}

std::string positions_text(const std::vector<ObjectRef>& pieces) {
  std::string text;
  for (ObjectRef piece : pieces)
    if (piece) text += position_line(piece->name(), piece->position().xy());
  return text;
}

Vec2 middle_of(const std::vector<Vec2>& homes) {
  Vec2 sum;
  for (const Vec2& h : homes) sum = sum + h;
  return homes.empty() ? sum : sum * (1.0f / static_cast<float>(homes.size()));
}

}  // namespace tp::board
