// The board value's questions and moves.
#include "puzzle/board.h"

#include <cmath>
#include <utility>

namespace tp {

// Answers where the cars stand relative to the homes and carries out a drag on the board's own
// data. A car is known by its index, and `cars` holds the current positions, including that of a
// car in mid-drag. A drag runs from pick_up() through move_held() to drop() or put_back(); `held`
// says whether one is on, and `picked_up_at` keeps the place to return to or trade away.
bool Board::solved() const {
  std::vector<Vec3> at;
  for (Vec2 c : cars) at.push_back({c.x, c.y, 0});
  return board::all_home(at, homes);
}

std::vector<int> Board::places(float tolerance) const {
  std::vector<int> out;
  for (Vec2 c : cars) {
    // -1 stays for a car near no home; if several homes are within the tolerance, the last one
    // wins.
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
  // An empty plan means no drag is needed, told as {0, 0}, while no value means there is no plan.
  return plan->empty() ? solve::Drag{0, 0} : plan->front();
}

Bounds2D Board::box_of(std::size_t car) const {
  const Box b = car < boxes.size() ? boxes[car] : Box{};
  return {cars[car] + b.offset, b.extents};
}

std::optional<std::size_t> Board::car_at(Vec2 point) const {
  for (std::size_t i = 0; i < cars.size(); ++i)
    if ((i >= shown.size() || shown[i]) && box_of(i).contains(point)) return i;
  return std::nullopt;
}

std::optional<std::size_t> Board::car_on(Vec2 place) const {
  for (std::size_t i = 0; i < cars.size(); ++i)
    if (std::hypot(cars[i].x - place.x, cars[i].y - place.y) <= board::kHomeTolerance) return i;
  return std::nullopt;
}

void Board::pick_up(std::size_t car) {
  // There is room for one starting place only, so a car still held goes back before it is
  // overwritten.
  put_back();
  held = car;
  picked_up_at = cars[car];
}

void Board::move_held(Vec2 pointer) {
  if (!held) return;
  cars[*held] = rule == board::DragRule::OneAxis ? board::drag_position(picked_up_at, pointer)
                                                 : board::free_drag_position(picked_up_at, pointer);
}

std::optional<Board::Drop> Board::drop() {
  if (!held) return std::nullopt;
  Drop out{*std::exchange(held, std::nullopt), std::nullopt};
  // The dragged car is never its own target.
  for (std::size_t i = 0; i < cars.size() && !out.target; ++i)
    if (i != out.car && board::overlaps_enough(box_of(i), box_of(out.car))) out.target = i;
  // A trade uses the starting place, not where the pointer left the car: car 0 taken from (0, 0)
  // and dropped on car 1 at (2, 0) ends at (2, 0), and car 1 at (0, 0).
  if (out.target) {
    cars[out.car] = cars[*out.target];
    cars[*out.target] = picked_up_at;
  } else {
    cars[out.car] = picked_up_at;
  }
  return out;
}

void Board::put_back() {
  if (!held) return;
  cars[*std::exchange(held, std::nullopt)] = picked_up_at;
}

// Only swaps places, so the set of occupied positions stays the same; trades beyond the number of
// cars are ignored.
void Board::shuffle(Random& random, int trades) {
  const int count = static_cast<int>(cars.size());
  for (int i = 0; i < trades && i < count; ++i)
    std::swap(cars[static_cast<std::size_t>(i)], cars[static_cast<std::size_t>(random.range(0, count))]);
}

}  // namespace tp
