// The car objects as the view of the board value, for both puzzle directors: the value
// read once from the scene as it places the cars, then each car object put where the
// value has it (a held car enlarged and in front of the others), and the diagnostic list
// of the cars' places.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "puzzle/board.h"

namespace tp::board {

inline constexpr Vec3 kRestingScale{2, 2, 1};
inline constexpr Vec3 kHeldScale{2.2f, 2.2f, 1};
inline constexpr float kHeldDepth = -1;  // in front of the cars at rest, which stand at depth 0

// The board of the cars `pieces` as the scene places them: each car home, with its box
// from its collider (a car missing from the scene stands at Board::kGone, home at the origin).
Board board_of(const std::vector<ObjectRef>& pieces, DragRule rule);
// Puts each car object where the board has it, at rest or held.
void show_places(const Board& board, const std::vector<ObjectRef>& pieces);
// Shows or hides each car object as the board has it.
void show_visibility(const Board& board, const std::vector<ObjectRef>& pieces);
// The middle of the home places (the board's middle), or the origin without any.
Vec2 middle_of(const std::vector<Vec2>& homes);
// One position line per car of the scene, in board order.
std::string positions_text(const Board& board);

}  // namespace tp::board
