// Plans how a player who knows the answer solves a board by dragging cars onto their
// direct neighbours only (left, right, above, below), each drag one swap. Pure: it works
// on the cars' positions and home places and knows nothing of the scene.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace tp::solve {

// One drag: the car standing on home place `from` is dropped on the car on place `to`,
// a direct neighbour in the grid of home places.
struct Drag {
  int from = 0;
  int to = 0;
  friend bool operator==(const Drag&, const Drag&) = default;
};

// `homes[i]` is car i's home place; `current[i]` where car i stands now. The home places
// must form a full grid of rows and columns. Returns the drags that bring every car home
// (empty when all are home), or nullopt when the cars do not stand one each on the home
// places (within `tolerance`) or the homes are not a grid.
// Fills the places row by row from the top, each car walking along its row and then up
// its column through places not yet filled: at most 22 drags on a 3 x 3 board.
std::optional<std::vector<Drag>> plan(const std::vector<Vec2>& current, const std::vector<Vec2>& homes,
                                      float tolerance = 0.5f);

}  // namespace tp::solve
