// Dealing: the start sequence of the first frame, the draw of three trains (one of each
// category), their pictures on the cars and icons, the shuffle and the interstitial
// pacing of fixed-count deals.
#include "ads/admob_interstitial.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "puzzle/deal_rules.h"
#include "puzzle/game_controller_script.h"

namespace tp {
namespace {

// Sets up the board for play. The first frame settles the shuffle level and the labels, records
// where the pieces stand and makes the first deal. A deal puts back a held car, draws three trains
// onto the cars and icons, then swaps pieces about and shows the cars. card_set_level links the
// two stages, as it decides the number of swaps.
void show_number(const ComponentRef<Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}

void give_picture(ObjectRef object, const std::string& picture) {
  if (!object) return;
  if (auto* sprite = object->get<SpriteRenderer>()) sprite->picture = picture;
}

}  // namespace

void GameControllerScript::on_first_frame() {
  load_progress();
  services().log("clear_countにゃ〜" + std::to_string(clear_count));

  // Test mode is asked first, so it wins over a fixed count when both are set.
  if (testmode) {
    card_set_level = test_level;
    services().log("テストモードたにゃ〜" + std::to_string(card_set_level));
    if (auto n = deal::cards_to_match(card_set_level)) cardsToMatch = *n;
    show_number(LevelText, test_level);
  } else if (cardLock_Flag) {
    card_set_level = prov_level;
    // A level outside 1 to 8 gives no number and cardsToMatch keeps its value; a prov_level of 4
    // makes it 5.
    if (auto n = deal::cards_to_match(prov_level)) cardsToMatch = *n;
    set_marks_active(true);
    services().log("cardsToMatchしたにゃ〜" + std::to_string(cardsToMatch));
    show_number(card_countText, cardsToMatch);
    show_number(LevelText, level);
    show_number(clear_countText, clear_count);
  } else {
    card_set_level = level;
    set_marks_active(false);
    show_number(LevelText, level);
    show_number(clear_countText, clear_count);
  }

  // Must run before chusen moves the pieces, because IsClear compares them with these places. An
  // empty slot still adds an entry, so index i means the same piece in both lists.
  startPositions.clear();
  for (ObjectRef piece : pieces) startPositions.push_back(piece ? piece->position().xy() : Vec2{});
  popup_on = false;
  chusen();
}

void GameControllerScript::chusen() {
  // A deal moves cars only among the home places: a car still held goes back first.
  return_held_piece();
  if (cardLock_Flag) {
    // Counted before the test, so the tenth and twentieth deals qualify and the first does not.
    ++inter_count;
    if (inter_count % 10 == 0 && adMobScript) adMobScript->ShowAdMobInterstitial();
  }
  // With no catalogue the cars keep their pictures and are still shuffled.
  if (dataStructure) draw_trains();
  ShufflePieces();
}

void GameControllerScript::draw_trains() {
  Random& random = services().random;
  const auto& categories = dataStructure->categorys;
  auto trains_in = [&](int category) { return static_cast<int>(categories[category]->types.size()); };

  category_rand_00 = random.range(0, static_cast<int>(categories.size()));
  type_rand_00 = random.range(0, trains_in(category_rand_00));
  // The upper bound of range is exclusive: after category 0 this draws 1 or 2, after 1 it picks 0
  // or 2 from the small table, and after 2 it draws 0 or 1. The second train thus never shares the
  // first one's category.
  if (category_rand_00 == 0) {
    category_rand_01 = random.range(1, 3);
  } else if (category_rand_00 == 1) {
    constexpr int kOthers[] = {0, 2};
    category_rand_01 = kOthers[random.range(0, 2)];
  } else {
    category_rand_01 = random.range(0, 2);
  }
  type_rand_01 = random.range(0, trains_in(category_rand_01));
  category_rand_02 = deal::partner_category(category_rand_00, category_rand_01).value_or(0);
  type_rand_02 = random.range(0, trains_in(category_rand_02));

  const int drawn_category[3] = {category_rand_00, category_rand_01, category_rand_02};
  const int drawn_type[3] = {type_rand_00, type_rand_01, type_rand_02};
  const std::array<ObjectRef, 3> icon = icons();
  const std::array<ObjectRef, 9> car = cars();
  for (int k = 0; k < 3; ++k) {
    const auto& elements = categories[drawn_category[k]]->types[drawn_type[k]]->elements;
    give_picture(icon[k], elements[3].t_Sprite);
    // Elements 0 to 2 are the car pictures and 3 is the icon's. Train k fills cars 3k to 3k + 2,
    // so k = 1, e = 2 lands on car 5.
    for (int e = 0; e < 3; ++e) give_picture(car[3 * k + e], elements[e].t_Sprite);
  }
}

void GameControllerScript::ShufflePieces() {
  sorotta_on = false;
  const int swaps = deal::shuffle_swaps(card_set_level);
  const int count = static_cast<int>(pieces.size());
  Random& random = services().random;
  for (int i = 0; i < swaps && i < count; ++i) {
    const int j = random.range(0, count);
    if (!pieces[i] || !pieces[j]) continue;
    // Only positions change hands, never the entries of pieces, so a piece's index still names its
    // home. The copy is needed because the next line overwrites this position; when j equals i the
    // car stays where it is.
    const Vec3 p = pieces[i]->position();
    pieces[i]->set_position(pieces[j]->position());
    pieces[j]->set_position({p.x, p.y, 0});
  }
  set_cars_active(true);
  gachan_se();
}

}  // namespace tp
