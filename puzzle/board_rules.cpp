// The board's arithmetic.
#include "puzzle/board_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tp::board {
namespace {

// `to_chars` writes no terminating zero, so the text is cut at `end`.
std::string number_text(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

// From (0, 0) a pointer at (3, 1) gives (2, 0), and one at (0.5, -4) gives (0, -1). The axis is
// chosen afresh on each call, so the car can change axis in mid-drag.
Vec2 drag_position(Vec2 original, Vec2 pointer) {
  if (std::abs(pointer.x - original.x) > std::abs(pointer.y - original.y))
    return {std::clamp(pointer.x, original.x - kReachX, original.x + kReachX), original.y};
  return {original.x, std::clamp(pointer.y, original.y - kReachY, original.y + kReachY)};
}

// Clamps the displacement, not the coordinate: from (1, 0) towards (-4, 2) the displacement is
// (-5, 2), which gives (-1, 0).
Vec2 within_reach(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  if (std::abs(d.x) > std::abs(d.y)) return {from.x + std::clamp(d.x, -kReachX, kReachX), from.y};
  return {from.x, from.y + std::clamp(d.y, -kReachY, kReachY)};
}

Vec2 free_drag_position(Vec2 original, Vec2 pointer) {
  return {std::clamp(pointer.x, original.x - kReachX, original.x + kReachX),
          std::clamp(pointer.y, original.y - kReachY, original.y + kReachY)};
}

// Two boxes of 2 by 1 with centres 1.5 apart sideways share 0.5 by 1, which is 0.5 of an area of
// 2: a share of 0.25, just enough for a swap.
float overlap_share(const Bounds2D& piece, const Bounds2D& selected) {
  const float w = std::min(piece.center.x + piece.extents.x, selected.center.x + selected.extents.x) -
                  std::max(piece.center.x - piece.extents.x, selected.center.x - selected.extents.x);
  const float h = std::min(piece.center.y + piece.extents.y, selected.center.y + selected.extents.y) -
                  std::max(piece.center.y - piece.extents.y, selected.center.y - selected.extents.y);
  // Both sides are tested before multiplying, as two negative gaps would give a positive area.
  if (w <= 0 || h <= 0) return 0;
  const float own = (2 * selected.extents.x) * (2 * selected.extents.y);
  return own > 0 ? (w * h) / own : 0;
}

// More cars than homes is false; an empty list of cars is true.
bool all_home(const std::vector<Vec3>& positions, const std::vector<Vec2>& homes) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i >= homes.size()) return false;
    // The distance is straight-line, so a car 0.4 off on both axes is about 0.57 away and not
    // home.
    if (std::hypot(positions[i].x - homes[i].x, positions[i].y - homes[i].y) > kHomeTolerance) return false;
  }
  return true;
}

std::string position_line(const std::string& name, Vec2 position) {
  return "Piece: " + name + " - Position: (" + number_text(position.x) + ", " + number_text(position.y) + ")\n";
}

}  // namespace tp::board
