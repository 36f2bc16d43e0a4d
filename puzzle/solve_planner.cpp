// Filling the grid place by place with neighbour swaps.
#include "puzzle/solve_planner.h"

#include <algorithm>
#include <cmath>

namespace tp::solve {
namespace {

// Sorted distinct values, merging those closer than `tolerance`.
std::vector<float> levels(std::vector<float> values, float tolerance) {
  std::sort(values.begin(), values.end());
  std::vector<float> out;
  for (float v : values)
    if (out.empty() || v - out.back() > tolerance) out.push_back(v);
  return out;
}

int index_of(const std::vector<float>& lv, float v, float tolerance) {
  for (std::size_t i = 0; i < lv.size(); ++i)
    if (std::abs(lv[i] - v) <= tolerance) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::optional<std::vector<Drag>> plan(const std::vector<Vec2>& current, const std::vector<Vec2>& homes,
                                      float tolerance) {
  const int n = static_cast<int>(homes.size());
  if (static_cast<int>(current.size()) != n) return std::nullopt;

  // The grid: rows top to bottom, columns left to right.
  std::vector<float> xs, ys;
  for (Vec2 h : homes) {
    xs.push_back(h.x);
    ys.push_back(-h.y);
  }
  const std::vector<float> cols = levels(xs, tolerance), rows = levels(ys, tolerance);
  const int width = static_cast<int>(cols.size()), height = static_cast<int>(rows.size());
  if (width * height != n) return std::nullopt;
  std::vector<int> place_at(n, -1);  // grid cell -> home place index
  for (int i = 0; i < n; ++i) {
    const int cell = index_of(rows, -homes[i].y, tolerance) * width + index_of(cols, homes[i].x, tolerance);
    if (place_at[cell] != -1) return std::nullopt;
    place_at[cell] = i;
  }
  std::vector<int> cell_of(n);
  for (int cell = 0; cell < n; ++cell) cell_of[place_at[cell]] = cell;

  // Which car stands on which cell.
  std::vector<int> car_on(n, -1);
  for (int car = 0; car < n; ++car) {
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i)
      if (std::hypot(current[car].x - homes[i].x, current[car].y - homes[i].y) <= tolerance) found = i;
    if (found < 0 || car_on[cell_of[found]] != -1) return std::nullopt;
    car_on[cell_of[found]] = car;
  }

  std::vector<Drag> drags;
  auto swap_cells = [&](int a, int b) {
    drags.push_back({place_at[a], place_at[b]});
    std::swap(car_on[a], car_on[b]);
  };
  for (int target = 0; target < n; ++target) {
    const int car = place_at[target];  // the car whose home is this cell
    int at = static_cast<int>(std::find(car_on.begin(), car_on.end(), car) - car_on.begin());
    const int row = target / width, col = target % width;
    // Along its own row first: rows below the target's hold no filled place, and in the
    // target's row the car stands right of the target, past no filled place.
    while (at % width != col) {
      const int next = at + (at % width < col ? 1 : -1);
      swap_cells(at, next);
      at = next;
    }
    while (at / width != row) {
      const int next = at - width;
      swap_cells(at, next);
      at = next;
    }
  }
  return drags;
}

}  // namespace tp::solve
