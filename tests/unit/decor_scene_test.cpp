// The decorations as the scenes carry them: every passing-train template with exactly
// one mover, the trains drawn between the background and the board and taking no
// presses, the sixteen heading marks, and the title's decorations going with its
// background.
#include <gtest/gtest.h>
#include <set>

#include "decor/heading_display.h"
#include "decor/language_pictures.h"
#include "decor/passing_train_movers.h"
#include "decor/passing_trains.h"
#include "decor/remove_after_animation.h"
#include "platform/engine/physics2d.h"
#include "puzzle_fixture.h"
#include "scenes/title_scene.h"

namespace tp {
namespace {

TEST(MainSceneDecor, EveryTrainTemplateCarriesOneMoverAndWearsCarPictures) {
  test::PuzzleGame g;
  auto source = g.scene().find_component<PassingTrains>("Ushirodensha");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->canvas, g.scene().find("UshiroCanvas"));
  std::set<float> travel_times;
  for (const auto* list : {&source->ryuvo, &source->ryuvo2}) {
    ASSERT_EQ(list->size(), 38u);
    for (const Template& t : *list) {
      test::TestWorld w;
      ObjectRef train = w.scene.instantiate(t);
      int movers = 0;
      for (const auto& c : train->components())
        if (auto* m = dynamic_cast<const PassingTrainMover*>(c.get())) {
          ++movers;
          travel_times.insert(m->travel_seconds());
        }
      EXPECT_EQ(movers, 1) << train->name();
      ASSERT_FALSE(train->children().empty()) << train->name();
      for (ObjectRef car : train->children())
        EXPECT_FALSE(car->get<SpriteRenderer>()->picture.empty()) << train->name();
    }
  }
  EXPECT_EQ(travel_times, (std::set<float>{50, 100, 150})) << "the lists use all three movers";
}

TEST(MainSceneDecor, TrainsRunBetweenTheBackgroundAndTheBoardAndTakeNoPresses) {
  test::PuzzleGame g;
  g.wait(30);  // the first train has come on screen
  auto trains = g.scene().find("UshiroCanvas")->children();
  const float background_z = g.scene().find("Background")->position().z;
  const float rail_z = g.scene().find("Rail_1")->position().z;
  int seen = 0;
  for (ObjectRef t : trains) {
    if (!t->get<PassingTrainMover>()) continue;
    ++seen;
    for (ObjectRef car : t->children()) {
      EXPECT_LT(car->position().z, background_z);
      EXPECT_GT(car->position().z, rail_z);
      EXPECT_FALSE(point_query(g.scene(), car->position().xy())) << "a press there picks nothing";
      // Right-facing pictures, not mirrored ones: a mirror reads the car numbers backwards.
      EXPECT_GT(car->world_scale().x, 0) << t->name();
      EXPECT_TRUE(car->get<SpriteRenderer>()->picture.ends_with("_r")) << t->name();
    }
    // The front car leads, on the right.
    const auto cars = t->children();
    EXPECT_GT(cars.front()->position().x, cars.back()->position().x) << t->name();
  }
  EXPECT_EQ(seen, 2);
}

TEST(MainSceneDecor, HeadingDisplayHasSixteenMarksAndShowsOne) {
  test::PuzzleGame g;
  ObjectRef compass = g.scene().find("Compass");
  ASSERT_TRUE(compass);
  auto* display = compass->get<HeadingDisplay>();
  std::set<std::string> names;
  for (const Template& t : display->moji_kirikae) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tag, "moji");
    names.insert(t->name);
  }
  EXPECT_EQ(names.size(), 16u);
  g.frame();
  EXPECT_EQ(g.scene().find_all_with_tag("moji").size(), 1u);
  EXPECT_LT(g.scene().find("DecorCanvas")->get<Canvas>()->sort_order,
            g.scene().find("Canvas")->get<Canvas>()->sort_order)
      << "under the level and stage labels";
}

// The level and stage rows stand on the status plate's light face, above the coloured band
// along its bottom (the plate picture's band begins 146 px down its 200), in both
// languages' plates.
TEST(MainSceneDecor, StatusRowsStandOnThePlateAboveItsBand) {
  test::PuzzleGame g;
  ObjectRef plate = g.scene().find("StatusPlate");
  ASSERT_TRUE(plate);
  const float plate_y = plate->local_position().y;
  const float plate_h = plate->get<Image>()->size.y;
  const float face_top = plate_y + plate_h / 2 * (1 - 2 * 6.0f / 200);
  const float band_top = plate_y + plate_h / 2 - plate_h * 146 / 200;
  for (const char* name : {"LevelCaption", "LevelText", "StageCaption", "clear_countText"}) {
    ObjectRef row = g.scene().find(name);
    ASSERT_TRUE(row) << name;
    const float y = row->local_position().y, h = row->get<Text>()->size.y;
    EXPECT_LE(y + h / 2, face_top) << name;
    EXPECT_GE(y - h / 2, band_top) << name << " reaches into the band";
  }
}

TEST(TitleSceneDecor, DecorationsAreChildrenOfTheBackgroundAndGoWithIt) {
  test::TestWorld w;
  w.scene.load(scenes::build_title_scene(w.services));
  ObjectRef bg = w.scene.find("BG");
  ASSERT_TRUE(bg);
  ObjectRef bunting = bg->find_child("Bunting");
  ASSERT_TRUE(bunting);
  EXPECT_TRUE(bunting->get<LanguageImage>());
  int glints = 0;
  for (ObjectRef c : bg->children()) glints += c->get<RemoveAfterAnimation>() ? 1 : 0;
  EXPECT_GT(glints, 0);
  w.frame();
  EXPECT_FALSE(bunting->get<Image>()->picture.empty());
  w.scene.remove(bg);
  EXPECT_FALSE(bunting);
}

}  // namespace
}  // namespace tp
