// The solver's plan: arrangements of a 3 x 3 board (every 29th of all 9!, spread over
// the whole range) are solved by neighbour drags within 22; arrangements that are not
// one car per home place are refused.
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

#include "puzzle/solve_planner.h"

namespace tp {
namespace {

// Places are numbered row by row from the top left, so place 5 is {3.1, 0}. Columns are 2.05 apart
// and rows 1.5.
std::vector<Vec2> grid_homes() {
  std::vector<Vec2> homes;
  for (float y : {1.5f, 0.0f, -1.5f})
    for (float x : {-1.0f, 1.05f, 3.1f}) homes.push_back({x, y});
  return homes;
}

// True for one step along a row or a column, never a diagonal: places 0 and 1 differ by (2.05, 0),
// places 0 and 4 by (2.05, 1.5). The tolerance absorbs float rounding.
bool neighbours(Vec2 a, Vec2 b) {
  const float dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
  return (dy < 1e-3f && std::abs(dx - 2.05f) < 1e-3f) || (dx < 1e-3f && std::abs(dy - 1.5f) < 1e-3f);
}

TEST(SolvePlanner, SolvesEveryArrangementByNeighbourDrags) {
  const std::vector<Vec2> homes = grid_homes();
  std::vector<int> place_of_car(9);
  // Must start in ascending order, since `next_permutation` returns false after the last
  // arrangement and would skip the earlier ones.
  std::iota(place_of_car.begin(), place_of_car.end(), 0);
  std::size_t longest = 0, arrangements = 0;
  std::size_t index = 0;
  do {
    // `continue` in a do-while still evaluates the condition, so the arrangement advances on
    // skipped rounds too.
    if (index++ % 29 != 0) continue;
    std::vector<Vec2> current;
    for (int p : place_of_car) current.push_back(homes[p]);
    auto plan = solve::plan(current, homes);
    ASSERT_TRUE(plan.has_value());
    std::vector<int> car_on(9);
    // Turns car-to-place into place-to-car: if car 2 stands on place 5, `car_on[5]` is 2. Each
    // drag then swaps two entries.
    for (int car = 0; car < 9; ++car) car_on[place_of_car[car]] = car;
    for (const solve::Drag& d : *plan) {
      ASSERT_TRUE(neighbours(homes[d.from], homes[d.to]));
      std::swap(car_on[d.from], car_on[d.to]);
    }
    for (int p = 0; p < 9; ++p) ASSERT_EQ(car_on[p], p);
    longest = std::max(longest, plan->size());
    ++arrangements;
  } while (std::next_permutation(place_of_car.begin(), place_of_car.end()));
  // Indexes 0, 29, up to 362877 are taken, which makes 12514; the + 1 counts index 0.
  EXPECT_EQ(arrangements, 362880u / 29 + 1);
  EXPECT_LE(longest, 22u);
}

TEST(SolvePlanner, AllHomeNeedsNoDragAndBadBoardsAreRefused) {
  const std::vector<Vec2> homes = grid_homes();
  // An empty plan is a success, distinct from the missing value that means refusal.
  EXPECT_EQ(solve::plan(homes, homes), std::vector<solve::Drag>{});
  std::vector<Vec2> two_on_one = homes;
  two_on_one[3] = homes[4];
  EXPECT_FALSE(solve::plan(two_on_one, homes));
  std::vector<Vec2> off_place = homes;
  // 0.8 from its own home and 1.25 from the next, so it is within half a unit of neither.
  off_place[0].x += 0.8f;
  EXPECT_FALSE(solve::plan(off_place, homes));
  std::vector<Vec2> near_place = homes;
  near_place[0].y += 0.3f;
  EXPECT_TRUE(solve::plan(near_place, homes)) << "within the half-unit tolerance";
  std::vector<Vec2> not_a_grid = homes;
  not_a_grid[8] = {9, 9};
  // Every car is exactly at home here, so the refusal comes from the layout of the homes alone.
  EXPECT_FALSE(solve::plan(not_a_grid, not_a_grid));
}

}  // namespace
}  // namespace tp
