// Dealing: the start sequence of the first frame, the draw of three trains (one of each
// category), their pictures on the cars and icons, the shuffle and the interstitial
// pacing of fixed-count deals.
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/deal_rules.h"
#include "puzzle/main_puzzle.h"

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

  set_up_board();
  popup_on = false;
  deal();
}

void MainPuzzle::deal() {
  put_back_held();
  if (progress.locked) {
    ++inter_count;
    if (inter_count % 10 == 0) adMobScript();
  }
  draw_trains();
  shuffle_cars();
}

void MainPuzzle::shuffle_cars() {
  end_clear();
  shuffle(deal::shuffle_swaps(progress.deal_level));
  set_cars_shown(true);
  play_deal_sound();
}

}  // namespace tp
