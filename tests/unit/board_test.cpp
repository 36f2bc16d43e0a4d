// The board's rules as arithmetic (press band, one-axis drag within reach, quarter overlap,
// home tolerance), then the main scene's board: its layout checked against those rules
// with its real numbers, the press, the drop and its sounds, the solved test and the pause gate.
#include <gtest/gtest.h>

#include "puzzle/board.h"
#include "puzzle/board_rules.h"
#include "puzzle_fixture.h"
#include "scenes/main_scene.h"

namespace tp {
namespace {

using test::PuzzleGame;

TEST(BoardRules, PressBandIncludesBothLimits) {
  struct Case {
    float y;
    bool accepted;
  };
  // The band's limits are a tenth and nine tenths of the screen height: 108 and 972 of 1080. Each
  // limit is paired with a value 0.1 outside it, so an exclusive comparison or a shifted limit
  // fails here.
  for (Case c :
       {Case{107.9f, false}, {108, true}, {540, true}, {972, true}, {972.1f, false}, {0, false}, {1080, false}})
    EXPECT_EQ(board::in_press_band(c.y, 1080), c.accepted) << c.y;
}

TEST(BoardRules, DragFollowsTheLargerAxisWithinReach) {
  // The origin is off zero on both axes, so a result that forgot to add the origin back, or
  // clamped the absolute position, would show.
  const Vec2 o{1, 2};
  struct Case {
    Vec2 pointer_offset;
    Vec2 expected_offset;
  };
  // Reach is 2 sideways and 1 up or down, and the smaller axis is dropped altogether. An offset of
  // {-5, 0.5} therefore gives {-2, 0}, while {0.3, 0.6} is within reach and keeps its 0.6.
  const Case cases[] = {
      {{5, 0}, {2, 0}},          {{-5, 0.5f}, {-2, 0}},     {{0, -3}, {0, -1}},
      {{0.2f, 3}, {0, 1}},       {{3, -3}, {0, -1}},  // a tie takes the vertical rule
      {{1.5f, 0.4f}, {1.5f, 0}}, {{0.3f, 0.6f}, {0, 0.6f}},
  };
  for (const Case& c : cases) {
    const Vec2 p = board::drag_position(o, o + c.pointer_offset);
    EXPECT_FLOAT_EQ(p.x, o.x + c.expected_offset.x) << c.pointer_offset.x << "," << c.pointer_offset.y;
    EXPECT_FLOAT_EQ(p.y, o.y + c.expected_offset.y) << c.pointer_offset.x << "," << c.pointer_offset.y;
  }
}

TEST(BoardRules, OverlapIsMeasuredAgainstTheDraggedCar) {
  // The second member holds half extents, so {1, 0.5} makes the 2 x 1 car.
  const Bounds2D unit{{0, 0}, {1, 0.5f}};  // a 2 x 1 car
  // Shifted by 0.5, the cars share 1.5 of their 2 units of width over the full height, hence 0.75.
  EXPECT_FLOAT_EQ(board::overlap_share(unit, {{0.5f, 0}, {1, 0.5f}}), 0.75f);
  EXPECT_FLOAT_EQ(board::overlap_share(unit, {{1.5f, 0}, {1, 0.5f}}), 0.25f);
  EXPECT_TRUE(board::overlaps_enough(unit, {{1.5f, 0}, {1, 0.5f}})) << "exactly a quarter is enough";
  EXPECT_EQ(board::overlap_share(unit, {{2, 0}, {1, 0.5f}}), 0) << "touching edges do not overlap";
  // A small car inside a big one covers all of itself; a big one over a small one, little.
  const Bounds2D small{{0, 0}, {0.25f, 0.25f}};
  EXPECT_FLOAT_EQ(board::overlap_share(unit, small), 1);
  // The second argument is the dragged car, whose area is the divisor: the shared 0.5 x 0.5 is
  // 0.25, over an area of 2.
  EXPECT_FLOAT_EQ(board::overlap_share(small, unit), 0.125f);
}

TEST(BoardRules, HomeToleranceIsInclusive) {
  const std::vector<Vec2> homes{{0, 0}, {3, 0}};
  EXPECT_TRUE(board::all_home({{0.3f, 0.4f, 5}, {3, 0, 0}}, homes)) << "distance exactly 0.5, z ignored";
  // The second car is 0.5 off in x and 0.01 in y, just over the tolerance; one car out is enough
  // to fail the whole board.
  EXPECT_FALSE(board::all_home({{0, 0, 0}, {3.5f, 0.01f, 0}}, homes));
  EXPECT_FALSE(board::all_home({{0, 0, 0}, {3, 0, 0}}, {{0, 0}})) << "a car without a home place";
}

// ---- The real scene

TEST(Board, LayoutPutsEveryNeighbourOneDragAwayInsideTheBand) {
  PuzzleGame g;
  for (int car = 0; car < 9; ++car) {
    const Vec2 home = g.home(car);
    // Adding half a car's height to the centre keeps the whole car in the band, not just its
    // middle. One world unit is 108 pixels, so 4 units either side of the screen's centre at 540
    // are the limits 108 and 972.
    EXPECT_LT(std::abs(home.y) + 0.5f, 4.0f) << "inside the middle band";
    EXPECT_GT(home.x - 1, -8.8f);
    EXPECT_LT(home.x + 1, 8.8f);
  }
  // Every horizontal and vertical neighbour swaps with one drag to its centre; a drag
  // towards a diagonal neighbour slides sideways and swaps with the side neighbour.
  struct Case {
    int car, towards, swaps_with;
  };
  // Cars are numbered row by row, three to a row. From car 0, car 4 lies 2.05 across and 1.5 down,
  // so the drag goes sideways, stops at its reach of 2 and lands on car 1.
  const Case cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 1, 1}, {4, 3, 3}, {0, 3, 3}, {3, 6, 6},
                        {7, 4, 4}, {5, 2, 2}, {0, 4, 1}, {8, 4, 7}, {6, 4, 7}};
  for (const Case& c : cases) {
    const bool uses_last_two = c.car >= 7 || c.swaps_with >= 7;
    // With the last two swapped, no exchange among the other cars can solve the board. Cases that
    // involve car 7 or 8 need the identity layout instead, since otherwise those two would not
    // stand where the case expects them.
    g.set_places(uses_last_two ? PuzzleGame::identity() : PuzzleGame::last_two_swapped());
    // Both places are read before the drag, because a swap exchanges them.
    const Vec2 from = g.position(c.car), target_was = g.position(c.swaps_with);
    g.drag(from, g.position(c.towards));
    EXPECT_EQ(g.position(c.car), target_was) << c.car << " towards " << c.towards;
    EXPECT_EQ(g.position(c.swaps_with), from) << c.car << " towards " << c.towards;
    EXPECT_TRUE(g.is_permutation_of_homes());
  }
}

TEST(Board, PressPicksUpOnlyInsideTheBand) {
  PuzzleGame g(false);
  g.settings.set("ad_banner_off", true);  // the banner would take the presses low on the screen
  g.start();
  ObjectRef car = g.gc().pieces[4];
  std::vector<Vec2> at = g.positions();
  at[4] = {0, -4};  // its box spans screen y 54 to 162
  // Centred on the band's lower limit, the car lies under both presses below, so only the band can
  // tell 107.9 from 108.
  g.gc().place_cars(at);
  g.recorder.clear();
  const float x = g.to_screen({0, -4}).x;
  g.frame({{x, 107.9f}, true, true, false});
  EXPECT_FALSE(g.gc().board().held);
  // The button has to come up before the next press can count as a new one.
  g.frame({{x, 107.9f}, false, false, true});
  g.frame({{x, 108}, true, true, false});
  EXPECT_EQ(g.gc().board().held, 4u);
  EXPECT_EQ(car->local_scale(), (Vec3{2.2f, 2.2f, 1}));
  EXPECT_EQ(car->position().z, -1);
  EXPECT_EQ(g.lines(EventKind::Sound), std::vector<std::string>{"po"});
  g.frame({{x, 108}, false, false, true});
  EXPECT_EQ(car->local_scale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(car->position().z, 0);

  g.recorder.clear();
  // A height of 3.5 is inside the band, so the press is refused only because no car is there.
  g.frame({g.to_screen({7, 3.5f}), true, true, false});  // empty space
  g.frame({g.to_screen({7, 3.5f}), false, false, true});
  EXPECT_FALSE(g.gc().board().held);
  EXPECT_TRUE(g.lines(EventKind::Sound).empty()) << "a release without a car is ignored";
}

TEST(Board, QuarterOfTheDraggedCarDecidesTheSwap) {
  // Side neighbours stand 2.05 apart: a shift of d covers (d - 0.05) / 2 of the car.
  // Rows stand 1.5 apart: a shift of d covers d - 0.5.
  struct Case {
    Vec2 shift;
    float covered;
    bool swaps;
  };
  // The shifts stay clear of the exact quarter, which falls at 0.55 sideways and 0.75 down. For
  // example, 0.65 covers 0.60 / 2 = 0.30 and swaps, while 0.45 covers 0.20 and does not.
  const Case cases[] = {
      {{0.65f, 0}, 0.30f, true}, {{0.45f, 0}, 0.20f, false}, {{0, -0.8f}, 0.30f, true}, {{0, -0.7f}, 0.20f, false}};
  for (const Case& c : cases) {
    PuzzleGame g;
    g.set_places(PuzzleGame::last_two_swapped());
    // Car 1 is in the middle of the top row, with car 2 to its right and car 4 below it.
    const int car = 1, other = c.shift.x != 0 ? 2 : 4;
    const Vec2 from = g.position(car), other_at = g.position(other);
    g.recorder.clear();
    g.drag(from, from + c.shift);
    EXPECT_EQ(g.position(car), c.swaps ? other_at : from) << c.covered;
    EXPECT_EQ(g.position(other), c.swaps ? from : other_at) << c.covered;
    EXPECT_EQ(g.gc().pieces[car]->position().z, 0) << "the dragged car is shown at rest";
    EXPECT_EQ(g.gc().pieces[other]->position().z, 0);
    EXPECT_FALSE(g.gc().board().held);
    // The sounds are the same whether the cars swap or the dragged one goes back.
    EXPECT_EQ(g.lines(EventKind::Sound), (std::vector<std::string>{"po", "pop"}));
  }
}

TEST(Board, DropBackOnItsOwnPlaceReturnsTheCarWithThePopSound) {
  PuzzleGame g;
  g.set_places(PuzzleGame::last_two_swapped());
  const Vec2 from = g.position(3);
  g.recorder.clear();
  // A shift of 0.2 covers only 0.075 of the car beside it, far below the quarter.
  g.drag(from, from + Vec2{0.2f, 0});
  EXPECT_EQ(g.position(3), from);
  EXPECT_EQ(g.lines(EventKind::Sound), (std::vector<std::string>{"po", "pop"}));
  EXPECT_NE(g.gc().positionText2->text.find("Piece: piece_04 - Position: ("), std::string::npos);
}

TEST(Board, PositionListShowsEveryCarInListOrder) {
  PuzzleGame g;
  g.set_places(PuzzleGame::identity());
  g.gc().log_car_positions();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(g.gc().positionText2->text.rfind(
                "Piece: piece_01 - Position: (-1, 1.5)\nPiece: piece_02 - Position: (1.05, 1.5)\n", 0),
            0u)
      << g.gc().positionText2->text;
  // Every car's line ends in a newline, the last included, so nine newlines mean nine cars.
  EXPECT_EQ(std::count(g.gc().positionText2->text.begin(), g.gc().positionText2->text.end(), '\n'), 9);
}

TEST(Board, TheFirstDropThatKeepsEveryCarHomeSolvesTheBoard) {
  PuzzleGame g;
  g.set_places(PuzzleGame::identity());
  g.recorder.clear();
  // The drag has no length, so the drop leaves all nine cars at home; the solved sound then takes
  // the place of the usual pop.
  g.drag(g.home(0), g.home(0));  // picked up and put back
  EXPECT_TRUE(g.gc().board().clearing);
  EXPECT_TRUE(g.recorder.has(EventKind::Sound, "pingpong"));
  EXPECT_FALSE(g.recorder.has(EventKind::Sound, "pop"));
}

TEST(Board, PauseFlagBlocksPressDragAndDropFromTheNextFrame) {
  PuzzleGame g;
  g.set_places(PuzzleGame::last_two_swapped());
  const std::vector<Vec2> before = g.positions();
  g.gc().raise_pause();
  g.recorder.clear();
  g.drag(g.position(0), g.position(1));
  EXPECT_EQ(g.positions(), before);
  EXPECT_TRUE(g.lines(EventKind::Sound).empty());
  g.gc().clear_pause();
  // The same drag now moves cars, which shows that the pause alone stopped it before.
  g.drag(g.position(0), g.position(1));
  EXPECT_NE(g.positions(), before);
}

TEST(Board, CarHeldWhenThePauseFallsStaysPutThenGoesBackOnceTheButtonIsUp) {
  PuzzleGame g;
  g.set_places(PuzzleGame::last_two_swapped());
  const Vec2 from = g.position(0);
  g.frame({g.to_screen(from), true, true, false});
  // A shift of 1.5 is within reach and would cover 0.725 of the neighbour, so an ordinary drop
  // here would swap.
  g.frame({g.to_screen(from + Vec2{1.5f, 0}), false, true, false});
  ObjectRef car = g.gc().pieces[0];
  g.gc().raise_pause();
  g.frame({g.to_screen(from + Vec2{1.9f, 0}), false, false, true});  // release not seen
  // This is the index of car 0, not an empty value: the car is still held.
  EXPECT_EQ(g.gc().board().held, 0u);
  EXPECT_FLOAT_EQ(car->position().x, from.x + 1.5f) << "stays where it is while paused";
  EXPECT_EQ(car->local_scale(), (Vec3{2.2f, 2.2f, 1}));
  g.gc().clear_pause();
  // A frame with the button up ends the hold without a drop, so the car returns to where it was
  // picked up rather than swapping.
  g.frame();
  EXPECT_FALSE(g.gc().board().held);
  EXPECT_EQ(car->position(), (Vec3{from.x, from.y, 0}));
  EXPECT_EQ(car->local_scale(), (Vec3{2, 2, 1}));
  EXPECT_TRUE(g.is_permutation_of_homes());
}

}  // namespace
}  // namespace tp
