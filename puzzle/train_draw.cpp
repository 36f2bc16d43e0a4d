// The three-train draw and its pictures.
#include "puzzle/train_draw.h"

#include "platform/engine/game_object.h"
#include "platform/engine/visuals.h"
#include "puzzle/deal_rules.h"

namespace tp::deal {
namespace {

void give_picture(ObjectRef object, const std::string& picture) {
  if (!object) return;
  if (auto* sprite = object->get<SpriteRenderer>()) sprite->picture = picture;
}

}  // namespace

DrawnTrains draw_three_trains(Random& random, const Catalogue& catalogue) {
  const auto& categories = catalogue.categorys;
  auto trains_in = [&](int category) { return static_cast<int>(categories[category]->types.size()); };

  // Each type is drawn after its category, since the size of that category is the bound of the
  // draw.
  DrawnTrains d;
  d.category[0] = random.range(0, static_cast<int>(categories.size()));
  d.type[0] = random.range(0, trains_in(d.category[0]));
  if (d.category[0] == 0) {
    // range leaves out its upper bound, so this gives 1 or 2, the two categories other than 0.
    d.category[1] = random.range(1, 3);
  } else if (d.category[0] == 1) {
    constexpr int kOthers[] = {0, 2};
    // 0 and 2 are not adjacent, so the draw picks a slot of the array instead of the category
    // itself.
    d.category[1] = kOthers[random.range(0, 2)];
  } else {
    d.category[1] = random.range(0, 2);
  }
  d.type[1] = random.range(0, trains_in(d.category[1]));
  d.category[2] = partner_category(d.category[0], d.category[1]).value_or(0);
  d.type[2] = random.range(0, trains_in(d.category[2]));
  return d;
}

void dress_trains(const Catalogue& catalogue, const DrawnTrains& drawn, const std::array<ObjectRef, 3>& icons,
                  const std::array<ObjectRef, 9>& cars) {
  for (int k = 0; k < 3; ++k) {
    // Each train needs at least four elements: 0 to 2 for its cars and 3 for the icon.
    const auto& elements = catalogue.categorys[drawn.category[k]]->types[drawn.type[k]]->elements;
    give_picture(icons[k], elements[3].t_Sprite);
    // Cars come in blocks of three: train 2 (k = 1) dresses cars 3, 4 and 5.
    for (int e = 0; e < 3; ++e) give_picture(cars[3 * k + e], elements[e].t_Sprite);
  }
}

}  // namespace tp::deal
