// The main scene as built: the objects other parts find by name, the cars' colliders
// and resting scale, the canvases' order, and
// the icons and rails that take no presses, and the level-cap notice's close button
// standing clear of the cars.
#include <gtest/gtest.h>

#include "platform/engine/physics2d.h"
#include "platform/engine/view.h"
#include "puzzle_fixture.h"

namespace tp {
namespace {

using test::PuzzleGame;

TEST(MainScene, HoldsTheObjectsOtherPartsFindByName) {
  PuzzleGame g;
  for (const char* name :
       {"_ScriptFolder", "GameController", "AdMobObject", "Canvas", "Canvas_PopUp", "Background", "piece_01_0",
        "piece_02_0", "piece_03_0", "LevelText", "clear_countText", "Lockchu", "Lock_Stage", "card_countText"})
    EXPECT_TRUE(g.scene().find_any(name)) << name;
  EXPECT_TRUE(g.scene().find("Canvas")->find_child("LoadPanel"));
  EXPECT_FALSE(g.scene().find_any("LoadPanel")->active_self());
  EXPECT_GT(g.scene().find("Canvas_PopUp")->get<Canvas>()->sort_order,
            g.scene().find("Canvas")->get<Canvas>()->sort_order);
  EXPECT_TRUE(g.scene().find_all_with_tag("card").empty()) << "a reset must not remove the board";

  MainPuzzle& c = g.gc();
  ASSERT_EQ(c.pieces.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    ObjectRef car = c.pieces[i];
    EXPECT_EQ(car->name(), "piece_0" + std::to_string(i + 1));
    EXPECT_EQ(car->local_scale(), (Vec3{2, 2, 1}));
    const auto* collider = car->get<BoxCollider2D>();
    ASSERT_TRUE(collider);
    const Bounds2D b = bounds_of(*collider);
    EXPECT_FLOAT_EQ(b.extents.x, 1);
    EXPECT_FLOAT_EQ(b.extents.y, 0.5f);
    EXPECT_FALSE(car->get<SpriteRenderer>()->picture.empty()) << "dealt a picture";
  }
  for (const char* icon : {"piece_01_0", "piece_02_0", "piece_03_0"}) {
    ObjectRef o = g.scene().find(icon);
    EXPECT_FALSE(o->get<BoxCollider2D>()) << icon;
    EXPECT_FALSE(point_query(g.scene(), o->position().xy())) << icon << ": a press there picks nothing";
  }
}

// The board stays open under the level-cap notice, and a press also reaches the car
// beneath it: the close button must lie off the cars, or closing the notice picks one up.
TEST(MainScene, LevelCapNoticeCloseButtonCoversNoCar) {
  PuzzleGame g(false);
  g.save.set_int("clear_count_save", 231);
  g.save.set_int("level_save", 8);
  g.start();
  g.clear_one();  // a clear at the cap: the notice, popped in to full size, on an open board
  ObjectRef close = g.scene().find_any("close_btn");
  ASSERT_TRUE(close);
  ASSERT_FALSE(g.gc().board().clearing);

  int button_points = 0;
  for (float x = 0; x <= g.screen.width; x += 4)
    for (float y = 0; y <= g.screen.height; y += 4) {
      if (control_at(g.scene(), {x, y}) != close) continue;
      ++button_points;
      const Vec3 world = g.scene().camera().screen_to_world({x, y}, g.screen);
      ASSERT_FALSE(point_query(g.scene(), world.xy())) << "the close button at (" << x << ", " << y << ") covers a car";
    }
  EXPECT_GT(button_points, 1000) << "the button has its size";

  const int pickups = g.count(EventKind::Sound, "po");
  const Vec2 at = screen_position(g.scene(), *close);
  g.frame({at, true, true, false});
  g.frame({at, false, false, true});
  EXPECT_FALSE(g.scene().find_any("Kanstopopup")) << "closed";
  EXPECT_EQ(g.count(EventKind::Sound, "po"), pickups) << "the tap picked up no car";
  EXPECT_TRUE(g.is_permutation_of_homes());
}

}  // namespace
}  // namespace tp
