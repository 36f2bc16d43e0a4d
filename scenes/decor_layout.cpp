// Where the decorations stand and what their templates hold.
//
// Passing trains: each list holds 38 templates dressed in the catalogue's car pictures,
// a short set (front, middle, rear) or a long set (front, four middles, rear), in the
// cars' right-facing pictures (front car on the right), in a light haze. Steam and goods trains take 150 s, commuter trains and short bullet trains
// 100 s; the long bullet trains are expresses that cross in 50 s and end their chain.
#include "scenes/decor_layout.h"

#include <cstdio>

#include "decor/background_panels.h"
#include "decor/heading_display.h"
#include "decor/language_pictures.h"
#include "decor/passing_train_movers.h"
#include "decor/passing_trains.h"
#include "decor/remove_after_animation.h"
#include "platform/engine/animator.h"
#include "platform/engine/visuals.h"
#include "startup/localized_text.h"

namespace tp::scenes {
namespace {

constexpr float kPixelsPerUnit = 108;        // the camera shows 10 units of height: 1080 / 10
constexpr Vec3 kTrainCanvasAt{0, -1.1f, 0};  // the trains run at y -3.13, below the board
constexpr Vec2 kCarPixels{162, 81};          // 1.5 x 0.75 units: three quarters of a board car
constexpr Color kHaze{0.9f, 0.94f, 1.0f, 0.85f};
constexpr int kTemplatesPerList = 38;
constexpr Color kStatusInk{0.14f, 0.2f, 0.33f, 1};

enum class Mover { Fifty, Hundred, HundredFifty };

ObjectDef car_sprite(std::string name, const std::string& picture, float x) {
  return ObjectDef(std::move(name)).at({x, 0, 0}).add<SpriteRenderer>([picture](SpriteRenderer& s) {
    s.picture = picture;
    s.size = kCarPixels;
    s.color = kHaze;
  });
}

// The asset generator draws every car a second time facing right, for the trains that
// run that way, under the car's picture id with "_r" appended. A mirrored left-facing
// picture would read its car number backwards.
std::string right_facing(const std::string& car_picture) { return car_picture + "_r"; }

Template passing_train(std::string name, const TrainLook& look, bool long_set, Mover mover) {
  ObjectDef def(std::move(name));
  const int cars = long_set ? 6 : 3;
  for (int k = 0; k < cars; ++k) {
    const int element = k == 0 ? 0 : k == cars - 1 ? 2 : 1;
    // The front car leads on the right, the way the train runs.
    const float x = (static_cast<float>(cars - 1) / 2 - static_cast<float>(k)) * kCarPixels.x;
    def.child(car_sprite("car_" + std::to_string(k + 1), right_facing(look.cars[element]), x));
  }
  switch (mover) {
    case Mover::Fifty: def.add<PassingTrainShort>(); break;
    case Mover::Hundred: def.add<PassingTrainHandOver>(); break;
    case Mover::HundredFifty: def.add<PassingTrainLong>(); break;
  }
  return make_template(std::move(def));
}

// One list: template i wears train (i + shift) and is long every other dozen.
std::vector<Template> train_list(const char* prefix, const std::vector<TrainLook>& looks, int shift, bool long_first) {
  std::vector<Template> list;
  const int n = looks.empty() ? 1 : static_cast<int>(looks.size());
  for (int i = 0; i < kTemplatesPerList; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d", prefix, i);
    const TrainLook look = looks.empty() ? TrainLook{} : looks[static_cast<std::size_t>((i + shift) % n)];
    const bool long_set = ((i / n) % 2 == 0) == long_first;
    const Mover mover = look.category == 2                                  ? Mover::HundredFifty
                        : look.category == 0 && look.train == 0 && long_set ? Mover::Fifty
                                                                            : Mover::Hundred;
    list.push_back(passing_train(name, look, long_set, mover));
  }
  return list;
}

ObjectDef sprite(std::string name, Vec3 at, std::string picture, Vec2 size) {
  return ObjectDef(std::move(name)).at(at).add<SpriteRenderer>([picture = std::move(picture), size](SpriteRenderer& s) {
    s.picture = picture;
    s.size = size;
  });
}

const char* const kPointsJ[16] = {"北", "北北東", "北東", "東北東", "東", "東南東", "南東", "南南東",
                                  "南", "南南西", "南西", "西南西", "西", "西北西", "北西", "北北西"};
const char* const kPointsE[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                  "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

// Mark m shows the compass point (m + 1) x 22.5 degrees: north is the last mark.
Template heading_mark_template(int m) {
  const int point = (m + 1) % 16;
  char name[16], needle[32];
  std::snprintf(name, sizeof name, "moji_%02d", m);
  std::snprintf(needle, sizeof needle, "ui/compass_needle_%02d", point);
  return make_template(ObjectDef(name)
                           .tagged(std::string(HeadingDisplay::kMarkTag))
                           .add<Image>([picture = std::string(needle)](Image& i) {
                             i.picture = picture;
                             i.size = {150, 150};
                           })
                           .child(ObjectDef("Label")
                                      .at({0, -98, 0})
                                      .add<Text>([](Text& t) {
                                        t.font_size = kSmallestFontSize;
                                        t.size = {200, 48};
                                        t.color = kStatusInk;
                                      })
                                      .add<LocalizedText>([point](LocalizedText& l) {
                                        l.text_j = kPointsJ[point];
                                        l.text_e = kPointsE[point];
                                      })));
}

}  // namespace

std::vector<TrainLook> train_looks(const Catalogue& catalogue) {
  std::vector<TrainLook> looks;
  for (std::size_t c = 0; c < catalogue.categorys.size(); ++c) {
    if (!catalogue.categorys[c]) continue;
    const auto& types = catalogue.categorys[c]->types;
    for (std::size_t t = 0; t < types.size(); ++t) {
      const auto& type = types[t];
      if (!type || type->elements.size() < 3) continue;
      TrainLook look{{type->elements[0].t_Sprite, type->elements[1].t_Sprite, type->elements[2].t_Sprite},
                     static_cast<int>(c),
                     static_cast<int>(t)};
      if (!look.cars[0].empty() && !look.cars[1].empty() && !look.cars[2].empty()) looks.push_back(look);
    }
  }
  return looks;
}

ObjectDef passing_trains_canvas() {
  constexpr float s = 1 / kPixelsPerUnit;
  ObjectDef canvas = ObjectDef("UshiroCanvas").at(kTrainCanvasAt).scaled({s, s, s});
  // A far track under the trains, four rail strips wide enough for wide phones.
  for (int i = 0; i < 4; ++i)
    canvas.child(sprite("FarRail_" + std::to_string(i + 1), {-1095 + 730.0f * static_cast<float>(i), -276, 1460},
                        "ui/rail", {730, 13}));
  return canvas;
}

ObjectDef passing_trains_source(const std::vector<TrainLook>& looks) {
  return ObjectDef("Ushirodensha").add<PassingTrains>([looks](PassingTrains& u) {
    u.ryuvo = train_list("ryuvo", looks, 0, false);
    u.ryuvo2 = train_list("ryuvo2", looks, 6, true);
  });
}

void wire_passing_trains(Scene& scene) {
  if (auto* source = scene.find_any("Ushirodensha")->get<PassingTrains>())
    source->canvas = scene.find_any("UshiroCanvas");
}

// The panels turn at y = 0; their pictures hang off them so that, at the turn, the
// bunting hangs from the top of the screen and the flowers stand along its bottom.
ObjectDef bunting_panel() {
  return ObjectDef("BgPanel_Top")
      .at({0, 6, 30})
      .add<BackgroundPanelFromAbove>()
      .child(ObjectDef("Bunting")
                 .at({0, 3.9f, 0})
                 .add<SpriteRenderer>([](SpriteRenderer& s) {
                   s.size = {24.4f, 3};  // across wider screens too
                 })
                 .add<LanguageSprite>([](LanguageSprite& c) {
                   c.Sprite_Change_j = "ui/bunting_j";
                   c.Sprite_Change_e = "ui/bunting_e";
                 }));
}

ObjectDef flower_panel() {
  return ObjectDef("BgPanel_Bottom")
      .at({0, -6, 10})
      .add<BackgroundPanelFromBelow>()
      .child(sprite("FlowerBed", {0, -4, 0}, "ui/flower_bed", {24.4f, 2.4f}));
}

ObjectDef main_decor_canvas() {
  ObjectDef compass = ObjectDef("Compass")
                          .at({770, 170, 0})  // in the margin right of the board, clear of the top bar
                          .add<Image>([](Image& i) {
                            i.picture = "ui/compass_face";
                            i.size = {150, 150};
                          })
                          .child(ObjectDef("HeadingMarks"))
                          .add<HeadingDisplay>([](HeadingDisplay& m) {
                            for (int i = 0; i < 16; ++i)
                              m.moji_kirikae[static_cast<std::size_t>(i)] = heading_mark_template(i);
                          })
                          .with([](GameObject& o) { o.get<HeadingDisplay>()->canvas = o.find_child("HeadingMarks"); });
  return ObjectDef("DecorCanvas")
      .add<Canvas>([](Canvas& c) { c.sort_order = -1; })  // under the board's labels
      // Tall enough that the stage row, the lower of the board's two status rows, stands
      // clear above the plate's coloured band.
      .child(ObjectDef("StatusPlate")
                 .at({-725, 415, 0})
                 .add<Image>([](Image& i) {
                   i.size = {420, 230};
                 })
                 .add<LanguageImage>([](LanguageImage& c) {
                   c.Sprite_Change_j = "ui/status_plate_j";
                   c.Sprite_Change_e = "ui/status_plate_e";
                 }))
      .child(std::move(compass));
}

ObjectDef with_title_decor(ObjectDef background) {
  background.child(ObjectDef("Bunting")
                       .at({0, 400, 0})
                       .add<Image>([](Image& i) {
                         i.size = {kFullCover.x - 200, 300};
                       })
                       .add<LanguageImage>([](LanguageImage& c) {
                         c.Sprite_Change_j = "ui/bunting_j";
                         c.Sprite_Change_e = "ui/bunting_e";
                       }));
  // Glints that play once around the title as the scene opens.
  const Vec3 glints[] = {{-590, 330, 0}, {600, 110, 0}, {470, 350, 0}};
  const float lengths[] = {2.5f, 3.0f, 3.5f};
  for (int i = 0; i < 3; ++i) {
    background.child(ObjectDef("Sparkle_" + std::to_string(i + 1))
                         .at(glints[i])
                         .add<Image>([](Image& im) {
                           im.picture = "ui/sparkle";
                           im.size = {110, 110};
                         })
                         .add<Animator>([length = lengths[i]](Animator& a) {
                           a.states = {{"Kirakira", {length}}};
                           a.state = "Kirakira";
                         })
                         .add<RemoveAfterAnimation>());
  }
  return background;
}

}  // namespace tp::scenes
