// The board's rules as plain arithmetic, so they can be checked with real numbers apart
// from the scene: the press band, the two drag rules within their reach, the quarter-overlap
// drop and the "every car home" test.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics2d.h"

namespace tp::board {

inline constexpr float kReachX = 2;             // world units sideways from the pick-up place
inline constexpr float kReachY = 1;             // world units up or down
inline constexpr float kOverlapNeeded = 0.25f;  // share of the dragged car's own box
inline constexpr float kHomeTolerance = 0.5f;   // world units; exactly 0.5 is still home
inline constexpr float kBandLow = 0.1f;         // presses outside the middle 80 % of the
inline constexpr float kBandHigh = 0.9f;        // screen height pick up nothing

// Both limits included.
inline bool in_press_band(float screen_y, float screen_height) {
  return screen_y >= kBandLow * screen_height && screen_y <= kBandHigh * screen_height;
}

enum class DragRule {
  OneAxis,  // along the axis of the larger displacement, one at a time (the main board)
  Free,     // both axes at once, diagonally too (the picture puzzle)
};

// Where the dragged car stands for a pointer at `pointer`: along the axis of the larger
// displacement from the pick-up place (vertical on a tie), clamped to the reach.
Vec2 drag_position(Vec2 original, Vec2 pointer);

// The drop point of a drag from `from` towards `to` (the solve command's and the
// browser's next move): along the axis of the larger displacement, within the reach.
Vec2 within_reach(Vec2 from, Vec2 to);

// The picture puzzle's drag: both axes follow the pointer at once, each clamped to its
// reach, so the car moves freely (diagonally too) in a 4 x 2 box around its pick-up place.
Vec2 free_drag_position(Vec2 original, Vec2 pointer);

// The overlap of the two boxes as a share of `selected`'s own box; 0 when they only
// touch or are apart.
float overlap_share(const Bounds2D& piece, const Bounds2D& selected);

inline bool overlaps_enough(const Bounds2D& piece, const Bounds2D& selected) {
  return overlap_share(piece, selected) >= kOverlapNeeded;
}

// True when car i stands within the tolerance of home place i for every i (x-y only).
bool all_home(const std::vector<Vec3>& positions, const std::vector<Vec2>& homes);

// One line of the diagnostic position list: "Piece: piece_01 - Position: (1.05, -1)\n",
// each number in its shortest text that reads back as the same float.
std::string position_line(const std::string& name, Vec2 position);

}  // namespace tp::board
