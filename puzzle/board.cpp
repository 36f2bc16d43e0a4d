// The board value's questions.
#include "puzzle/board.h"

#include "puzzle/board_rules.h"

namespace tp {

bool Board::solved() const {
  std::vector<Vec3> at;
  for (Vec2 c : cars) at.push_back({c.x, c.y, 0});
  return board::all_home(at, homes);
}

std::vector<int> Board::places(float tolerance) const {
  std::vector<int> out;
  for (Vec2 c : cars) {
    int found = -1;
    for (std::size_t h = 0; h < homes.size(); ++h)
      if (std::abs(c.x - homes[h].x) < tolerance && std::abs(c.y - homes[h].y) < tolerance) found = static_cast<int>(h);
    out.push_back(found);
  }
  return out;
}

bool Board::one_car_per_home(float tolerance) const {
  if (cars.size() != homes.size()) return false;
  std::vector<bool> taken(homes.size(), false);
  for (int place : places(tolerance)) {
    if (place < 0 || taken[static_cast<std::size_t>(place)]) return false;
    taken[static_cast<std::size_t>(place)] = true;
  }
  return true;
}

std::optional<solve::Drag> Board::next_drag() const {
  if (homes.empty()) return std::nullopt;
  auto plan = solve::plan(cars, homes);
  if (!plan) return std::nullopt;
  return plan->empty() ? solve::Drag{0, 0} : plan->front();
}

}  // namespace tp
