// The board value on its own, without a scene: the solved test, the next drag a player
// who knows the answer makes, and the moves the directors make on it (press, drag, drop
// to a swap or a return, put back, shuffle).
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

#include "puzzle/board.h"
#include "puzzle/board_rules.h"

namespace tp {
namespace {

using board::DragRule;

// A 3 x 3 board as a value, every car home and shown. The places stand 2 apart sideways
// and 1 up and down, and each car's box is 2 x 1: neighbours' boxes just touch.
Board home_board(DragRule rule = DragRule::OneAxis) {
  Board b;
  for (float y : {1.f, 0.f, -1.f})
    for (float x : {-2.f, 0.f, 2.f}) b.homes.push_back({x, y});
  b.cars = b.homes;
  b.shown.assign(9, true);
  b.boxes.assign(9, Board::Box{{0, 0}, {1, 0.5f}});
  b.rule = rule;
  return b;
}

TEST(BoardValue, SolvedWithinTheToleranceOfEachOwnHomeAndNeverWithACarGone) {
  struct Case {
    const char* what;
    std::size_t car;
    Vec2 at;
    bool solved;
  };
  const Case cases[] = {
      {"0.5 away (0.3, 0.4) is home", 5, {2.3f, -0.4f}, true},
      {"just past 0.5", 5, {2.3f, -0.41f}, false},
      {"on another car's home", 0, {0, 1}, false},
      {"gone", 8, Board::kGone, false},
  };
  for (const Case& c : cases) {
    Board b = home_board();
    EXPECT_TRUE(b.solved());
    b.cars[c.car] = c.at;
    EXPECT_EQ(b.solved(), c.solved) << c.what;
  }
}

TEST(BoardValue, WithinReachKeepsToTheLargerAxisAndStopsAtTheReach) {
  struct Case {
    Vec2 to;
    Vec2 drop;
  };
  const Case cases[] = {
      {{5, 0.5f}, {2, 0}}, {{-1.5f, 0}, {-1.5f, 0}}, {{0.2f, -3}, {0, -1}}, {{3, 3}, {0, 1}},  // a tie goes vertical
  };
  for (const Case& c : cases) {
    const Vec2 d = board::within_reach({0, 0}, c.to);
    EXPECT_FLOAT_EQ(d.x, c.drop.x) << c.to.x << "," << c.to.y;
    EXPECT_FLOAT_EQ(d.y, c.drop.y) << c.to.x << "," << c.to.y;
  }
}

TEST(BoardValue, NextDragSwapsNeighboursAndIsTheKeepingDropOnceSolved) {
  Board b = home_board();
  EXPECT_EQ(b.next_drag(), (solve::Drag{0, 0})) << "all home: the drop that finds it solved";
  std::swap(b.cars[0], b.cars[1]);
  ASSERT_TRUE(b.next_drag());
  const solve::Drag d = *b.next_drag();
  EXPECT_TRUE((d == solve::Drag{0, 1}) || (d == solve::Drag{1, 0})) << d.from << " -> " << d.to;
  EXPECT_TRUE(b.one_car_per_home(0.01f));

  b.cars[1] = b.cars[0];  // two cars on one place
  EXPECT_FALSE(b.one_car_per_home(0.01f));
  EXPECT_FALSE(b.next_drag());
  EXPECT_FALSE(Board{}.next_drag()) << "no home places yet";
}

TEST(BoardValue, DropSwapsWithTheFirstCarCoveredByAQuarterOfItsOwnBoxElseGoesBack) {
  struct Case {
    const char* what;
    DragRule rule;
    std::size_t car;
    Vec2 pointer;
    std::optional<std::size_t> target;
  };
  const Case cases[] = {
      {"half a unit right covers exactly a quarter", DragRule::OneAxis, 1, {0.5f, 1}, 2},
      {"0.4 right covers a fifth", DragRule::OneAxis, 1, {0.4f, 1}, std::nullopt},
      {"a quarter unit down covers a quarter", DragRule::OneAxis, 1, {0, 0.75f}, 4},
      {"held on its own place", DragRule::OneAxis, 1, {0, 1}, std::nullopt},
      {"far right stops at the reach, on its neighbour", DragRule::OneAxis, 0, {5, 1}, 1},
      {"one axis: the diagonal pointer slides sideways", DragRule::OneAxis, 4, {1, 0.5f}, 5},
      {"free: a quarter of three cars, the first in board order", DragRule::Free, 4, {1, 0.5f}, 1},
  };
  for (const Case& c : cases) {
    Board b = home_board(c.rule);
    std::swap(b.cars[7], b.cars[8]);  // unsolved, so that a drop can leave it unsolved too
    const Board before = b;
    b.pick_up(c.car);
    b.move_held(c.pointer);
    const std::optional<Board::Drop> d = b.drop();
    ASSERT_TRUE(d) << c.what;
    EXPECT_EQ(d->car, c.car) << c.what;
    EXPECT_EQ(d->target, c.target) << c.what;
    EXPECT_FALSE(b.held) << c.what;
    for (std::size_t i = 0; i < 9; ++i) {
      Vec2 expected = before.cars[i];
      if (c.target && i == c.car) expected = before.cars[*c.target];
      if (c.target && i == *c.target) expected = before.cars[c.car];
      EXPECT_EQ(b.cars[i], expected) << c.what << ": car " << i;
    }
  }
}

TEST(BoardValue, APressFindsTheFirstShownCarWhoseBoxHoldsThePoint) {
  Board b = home_board();
  EXPECT_EQ(b.car_at({0.9f, -0.4f}), 4u);
  EXPECT_EQ(b.car_at({1, 0.5f}), 1u) << "a corner of four boxes: the first in board order";
  EXPECT_FALSE(b.car_at({0, 2})) << "above the board";
  b.shown[4] = false;
  EXPECT_FALSE(b.car_at({0, 0})) << "a hidden car is not picked up";
}

TEST(BoardValue, AHeldCarGoesBackWhenPutBackOrWhenAnotherIsPickedUp) {
  Board b = home_board();
  b.pick_up(2);
  b.move_held({2, 0.2f});
  EXPECT_EQ(b.cars[2], (Vec2{2, 0.2f}));
  EXPECT_FALSE(b.solved()) << "a held car away from home";
  b.pick_up(5);
  EXPECT_EQ(b.cars[2], b.homes[2]) << "the first car went back";
  EXPECT_EQ(b.held, 5u);
  b.put_back();
  EXPECT_FALSE(b.held);
  EXPECT_EQ(b.picked_up_at, b.homes[5]) << "the last pick-up place is kept";
  EXPECT_FALSE(b.drop()) << "nothing held, nothing dropped";
  EXPECT_TRUE(b.solved());
}

TEST(BoardValue, ShuffleTradesTheFirstCarsEachWithOneDrawnAtRandom) {
  for (int trades : {0, 2, 9, 12}) {
    Board b = home_board();
    Random random(7), replay(7);
    b.shuffle(random, trades);
    // Each of the first cars draws one partner; there are no more trades than cars.
    for (int i = 0; i < std::min(trades, 9); ++i) replay.range(0, 9);
    EXPECT_EQ(random.next_u32(), replay.next_u32()) << trades << " trades";
    EXPECT_TRUE(b.one_car_per_home(0.01f)) << trades << " trades";
    if (trades == 0) {
      EXPECT_TRUE(b.solved());
    }
  }
}

}  // namespace
}  // namespace tp
