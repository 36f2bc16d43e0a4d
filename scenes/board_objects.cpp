// The board's objects, placed by BoardLayout.
#include "scenes/board_objects.h"

#include "platform/engine/physics2d.h"
#include "platform/engine/visuals.h"
#include "scenes/main_scene.h"

namespace tp::scenes {
namespace {

// Builds the definitions of the cars, icons, rails and background, with rows and columns from
// BoardLayout so that the parts of one train line up. Cars and icons get a size but no picture
// here, while rails and background name theirs. Only the cars get a collider.
constexpr Vec2 kCarSize{1.0f, 0.5f};  // at scale 1; the cars rest at scale (2, 2, 1)
constexpr Vec2 kIconSize{3.2f, 0.8f};

}  // namespace

std::string car_name(int index) { return "piece_0" + std::to_string(index + 1); }

ObjectDef board_car(int train, int place) {
  // Train 1 at place 2 gives index 5, named piece_06; dress_trains numbers its cars the same way.
  const int index = 3 * train + place;
  return ObjectDef(car_name(index))
      .at({BoardLayout::kCarX[place], BoardLayout::kRowY[train], 0})
      .scaled({2, 2, 1})
      .add<SpriteRenderer>([](SpriteRenderer& s) { s.size = kCarSize; })
      .add<BoxCollider2D>([](BoxCollider2D& c) { c.size = kCarSize; });
}

ObjectDef board_train_icon(int train) {
  return ObjectDef("piece_0" + std::to_string(train + 1) + "_0")
      .at({BoardLayout::kIconX, BoardLayout::kRowY[train], 0})
      .add<SpriteRenderer>([](SpriteRenderer& s) { s.size = kIconSize; });
}

ObjectDef board_rail(int train) {
  // A car at scale 2 is 1.0 high, so it reaches 0.5 below the row's centre. The rail is 0.12 high,
  // and its centre at 0.56 below puts its top edge at 0.50, right under the cars.
  return ObjectDef("Rail_" + std::to_string(train + 1))
      .at({BoardLayout::kCarX[1], BoardLayout::kRowY[train] - 0.56f, 2})
      .add<SpriteRenderer>([](SpriteRenderer& s) {
        s.picture = "ui/rail";
        s.size = {6.8f, 0.12f};
      });
}

ObjectDef board_background() {
  return ObjectDef("Background").at({0, 0, 50}).add<SpriteRenderer>([](SpriteRenderer& s) {
    s.picture = "ui/main_bg";
    s.size = {24.4f, 13.6f};  // past the screen's edges: wider phones and 4:3 tablets see more of it
  });
}

}  // namespace tp::scenes
