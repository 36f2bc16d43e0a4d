// Dealing: the start sequence of the first frame, the draw of three trains (one of each
// category), their pictures on the cars and icons, the shuffle and the interstitial
// pacing of fixed-count deals.
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/deal_rules.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/train_draw.h"

namespace tp {
namespace {

void show_number(const ComponentRef<Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

void MainPuzzle::on_first_frame() {
  progress = progress::load(services());
  services().log("clear_countにゃ〜" + std::to_string(progress.clear_count));

  if (testmode) {
    progress.deal_level = test_level;
    services().log("テストモードたにゃ〜" + std::to_string(progress.deal_level));
    if (auto n = deal::cards_to_match(progress.deal_level)) cardsToMatch = *n;
    show_number(LevelText, test_level);
  } else if (progress.locked) {
    progress.deal_level = progress.stage;
    if (auto n = deal::cards_to_match(progress.stage)) cardsToMatch = *n;
    set_marks_active(true);
    services().log("cardsToMatchしたにゃ〜" + std::to_string(cardsToMatch));
    show_number(card_countText, cardsToMatch);
    show_number(LevelText, progress.level);
    show_number(clear_countText, progress.clear_count);
  } else {
    progress.deal_level = progress.level;
    set_marks_active(false);
    show_number(LevelText, progress.level);
    show_number(clear_countText, progress.clear_count);
  }

  startPositions.clear();
  for (ObjectRef piece : pieces) startPositions.push_back(piece ? piece->position().xy() : Vec2{});
  take_keys();
  popup_on = false;
  deal();
}

void MainPuzzle::deal() {
  // A deal moves cars only among the home places: a car still held goes back first.
  return_held_piece();
  if (progress.locked) {
    ++inter_count;
    if (inter_count % 10 == 0) adMobScript();
  }
  if (dataStructure) draw_trains();
  shuffle_cars();
}

void MainPuzzle::draw_trains() {
  const deal::DrawnTrains d = deal::draw_three_trains(services().random, *dataStructure);
  category_rand_00 = d.category[0];
  category_rand_01 = d.category[1];
  category_rand_02 = d.category[2];
  type_rand_00 = d.type[0];
  type_rand_01 = d.type[1];
  type_rand_02 = d.type[2];
  deal::dress_trains(*dataStructure, d, icons(), cars());
}

void MainPuzzle::shuffle_cars() {
  sorotta_on = false;
  const int swaps = deal::shuffle_swaps(progress.deal_level);
  const int count = static_cast<int>(pieces.size());
  Random& random = services().random;
  for (int i = 0; i < swaps && i < count; ++i) {
    const int j = random.range(0, count);
    if (!pieces[i] || !pieces[j]) continue;
    const Vec3 p = pieces[i]->position();
    pieces[i]->set_position(pieces[j]->position());
    pieces[j]->set_position({p.x, p.y, 0});
  }
  set_cars_active(true);
  play_deal_sound();
}

}  // namespace tp
