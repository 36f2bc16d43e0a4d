// The board from the keys, through the engine's key path as every front end feeds it: the
// cursor's walk over the home places, a lifted car carried within its reach under each
// board's drag rule and dropped with the pointer's rules, Escape putting it back before it
// could leave the game, the pointer taking over, and the gate shutting the keys out.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "puzzle/key_cursor.h"
#include "puzzle/picture_puzzle.h"
#include "puzzle_fixture.h"
#include "scenes/scene_list.h"
#include "test_world.h"

namespace tp {
namespace {

struct KeyGame : test::PuzzleGame {
  // Each key in a frame of its own, as the engine takes them.
  void keys(const std::vector<Key>& list) {
    for (Key k : list) {
      scene().press_key(k);
      frame();
    }
  }
  const board::KeyCursorMark* cursor() {
    const ObjectRef o = scene().find("KeyCursor");
    return o ? o->get<board::KeyCursorMark>() : nullptr;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& t : timed)
      if (t.event.kind == EventKind::Sound) out.push_back(t.event.text);
    timed.clear();
    return out;
  }
};

using enum Key;

TEST(KeysBoard, TheFirstKeyShowsTheCursorAndTheArrowsWalkThePlacesStoppingAtTheEdges) {
  struct Case {
    std::vector<Key> keys;
    int place;
  };
  // Places in board order: rows from the top, three a row.
  const Case cases[] = {
      {{Right}, 0},  // the first key only shows it
      {{Right, Right}, 1},
      {{Right, Right, Right, Right}, 2},  // the right edge holds it
      {{Up, Left, Up}, 0},
      {{Down, Down, Down, Down}, 6},
      {{Down, Down, Right, Down, Right, Up}, 5},
  };
  for (const Case& c : cases) {
    KeyGame game;
    const std::vector<int> dealt = game.places();
    EXPECT_EQ(game.cursor(), nullptr) << "no cursor before a key";
    game.keys(c.keys);
    ASSERT_NE(game.cursor(), nullptr);
    EXPECT_EQ(game.cursor()->place, c.place);
    EXPECT_EQ(game.places(), dealt) << "walking moves no car";
  }
}

TEST(KeysBoard, ALiftedCarGoesAlongOneAxisWithinItsReachAndDropsByThePointersRules) {
  KeyGame game;
  game.set_places(test::PuzzleGame::last_two_swapped());
  game.keys({Down, Down, Right});  // shown, then to place 4 (the middle)
  ASSERT_EQ(game.cursor()->place, 4);
  game.sounds();
  const Vec2 from = game.home(4);
  struct Step {
    Key key;
    Vec2 offset;  // of the lifted car from its pick-up place
    int place;    // the cursor's
  };
  const Step steps[] = {
      {Confirm, {0, 0}, 4},
      {Right, {2, 0}, 5},    // the next car is 2.05 away: the reach holds it at 2
      {Right, {2, 0}, 5},    // no further than one place
      {Up, {0, 1}, 1},       // one axis at a time: turning starts from the pick-up line
      {Left, {-2, 0}, 3},
      {Down, {0, -1}, 7},
  };
  for (const Step& s : steps) {
    game.keys({s.key});
    const Vec3 at = game.gc().pieces[4]->position();
    EXPECT_NEAR(at.x - from.x, s.offset.x, 1e-4f);
    EXPECT_NEAR(at.y - from.y, s.offset.y, 1e-4f);
    EXPECT_EQ(game.cursor()->place, s.place);
    EXPECT_TRUE(game.cursor()->held);
  }
  EXPECT_EQ(game.sounds(), (std::vector<std::string>{"po"}));
  game.keys({Confirm});  // over the car below (car 8): the two swap
  std::vector<int> swapped = test::PuzzleGame::last_two_swapped();
  swapped[4] = 7;
  swapped[8] = 4;
  EXPECT_EQ(game.places(), swapped);
  EXPECT_FALSE(game.cursor()->held);
  EXPECT_EQ(game.cursor()->place, 7) << "the cursor stays on the dropped car";
  EXPECT_EQ(game.sounds(), (std::vector<std::string>{"pop"}));
  EXPECT_EQ(game.gc().pieces[4]->position().z, 0);
}

TEST(KeysBoard, TheLastCarryThatSolvesTheBoardClearsItAndTheKeysWaitForTheNextDeal) {
  KeyGame game;
  game.set_places(test::PuzzleGame::last_two_swapped());
  game.keys({Down, Down, Down, Right, Confirm, Right});  // the car on place 7 onto place 8
  game.sounds();
  game.keys({Confirm});
  EXPECT_TRUE(game.gc().board().clearing);
  EXPECT_EQ(game.sounds().front(), "pingpong");
  EXPECT_EQ(game.scene().find("KeyCursor"), ObjectRef{}) << "hidden while the clear runs";
  game.keys({Left, Confirm});
  EXPECT_EQ(game.sounds().size(), 0u) << "the keys move nothing during the clear";
  game.wait(5.1);
  ASSERT_NE(game.cursor(), nullptr) << "back with the next deal";
  EXPECT_EQ(game.cursor()->place, 8);
  EXPECT_FALSE(game.cursor()->held);
}

TEST(KeysBoard, EscapePutsALiftedCarBackBeforeItCouldLeaveTheGameAndThePointerTakesOver) {
  KeyGame game;
  game.set_places(test::PuzzleGame::last_two_swapped());
  game.keys({Right, Confirm, Right});
  EXPECT_EQ(game.scene().press_key(Back), Scene::KeyOutcome::Queued) << "a held car keeps the game";
  game.frame();
  EXPECT_EQ(game.places(), test::PuzzleGame::last_two_swapped());
  EXPECT_FALSE(game.cursor()->held);
  EXPECT_EQ(game.cursor()->place, 0);
  EXPECT_EQ(game.scene().press_key(Back), Scene::KeyOutcome::LeavesGame) << "then the bare board leaves";

  // A car the keys hold stays held while the pointer is up; a press puts it back and the
  // pointer drags as ever, with the cursor gone.
  game.keys({Confirm, Right});
  game.wait(0.2);
  EXPECT_TRUE(game.cursor()->held);
  EXPECT_NE(game.position(0), game.home(0));
  game.drag_car(7, game.home(7));
  EXPECT_EQ(game.scene().find("KeyCursor"), ObjectRef{});
  EXPECT_EQ(game.position(0), game.home(0));
  EXPECT_TRUE(game.gc().board().clearing) << "the pointer's drag solved the board";
}

TEST(KeysBoard, ThePictureBoardCarriesALiftedCarDiagonallyToo) {
  test::TestServices s;
  Engine engine(s.services, scenes::all_scenes());
  ASSERT_TRUE(engine.start("PicturePuzzleScene"));
  auto frame = [&] { engine.run_frame(1.0 / 60, {}, {1920, 1080}); };
  frame();
  auto director = engine.scene().find_component<PicturePuzzle>("PuzzleDirector");
  ASSERT_TRUE(director);
  for (Key k : {Down, Down, Right, Confirm, Right, Up}) {
    engine.scene().press_key(k);
    frame();
  }
  const Vec2 home = director->board().homes[4];
  const Vec3 at = engine.scene().find("KeyCursor")->position();
  EXPECT_NEAR(at.x - home.x, 2, 1e-4f);
  EXPECT_NEAR(at.y - home.y, 1, 1e-4f) << "both axes at once, each within its reach";
}

}  // namespace
}  // namespace tp
