// The board's rules applied to the car objects themselves, for the two puzzle directors
// (the main puzzle and the picture puzzle) that share one board: the drop's overlap, the
// board value they give out, a car's depth and the diagnostic position list.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "puzzle/board.h"

namespace tp::board {

// True when `piece` (another car than `selected`) covers at least a quarter of the box
// of `selected`; false when either is gone or has no collider.
bool overlapping_enough(ObjectRef piece, ObjectRef selected);
// The board value of the cars `pieces` with home places `homes` (a car that is gone
// stands at Board::kGone); the director fills in its own held, paused and clearing.
Board board_of(const std::vector<ObjectRef>& pieces, const std::vector<Vec2>& homes, DragRule rule);
// Puts car i at `at[i]` (depth 0), for as many cars as both lists hold.
void place_cars(const std::vector<ObjectRef>& pieces, const std::vector<Vec2>& at);
// Moves the car to depth `z`, keeping x and y.
void set_depth(ObjectRef piece, float z);
// The middle of the home places (the board's middle), or the origin without any.
Vec2 middle_of(const std::vector<Vec2>& homes);
// One position line per car still there, in board order.
std::string positions_text(const std::vector<ObjectRef>& pieces);

}  // namespace tp::board
