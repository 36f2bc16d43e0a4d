// The clear sequence: the solved-board branch at the solving drop and its routines, on
// one timeline from t = 0 (the drop) to t = 5 (the next deal).
#include <limits>

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/deal_rules.h"
#include "puzzle/main_puzzle.h"

namespace tp {

void MainPuzzle::solved_board() {
  begin_clear();
  start_routine(show_correct_mark());
  start_routine(run_off_after_a_second());
  play_solved_sound();
  services().log("クリア！");

  // The count stops at the cap; clears beyond it are counted apart.
  if (progress.clear_count <= deal::kClearCountCap - 1)
    ++progress.clear_count;
  else if (progress.clears_past_cap < std::numeric_limits<int>::max())  // saturates, never wraps
    ++progress.clears_past_cap;
  if (clear_countText) clear_countText->text = std::to_string(progress.clear_count);

  if (auto new_level = deal::level_up_at(progress.clear_count)) {
    progress.deal_level = progress.level = *new_level;
    start_routine(level_up_after_clear());
    start_routine(deal_after_clear());
  } else if (progress.clear_count == deal::kClearCountCap) {
    // The notice leaves the board open, so it may still be up from the clear before: that
    // one stands for this clear too, rather than a second copy piling on top of it.
    if (!kansto_shown) kansto_shown = scene().instantiate(Kanstopopup, canvas_PopUp);
    start_routine(deal_after_clear());
  } else {
    start_routine(deal_after_clear());
  }
  save_start();
}

Routine MainPuzzle::show_correct_mark() {
  co_await wait_seconds(0.25);
  scene().instantiate(correctImageTemplate, canvas_PopUp);
}

Routine MainPuzzle::run_off_after_a_second() {
  co_await wait_seconds(1);
  play_run_off_sound();
  run_cars_off();
}

Routine MainPuzzle::deal_after_clear() {
  co_await wait_seconds(4);
  set_cars_shown(false);
  co_await wait_seconds(1);
  deal();
  set_icons_active(true);
}

Routine MainPuzzle::level_up_after_clear() {
  services().log("起動カード配置する？" + std::to_string(progress.deal_level));
  co_await wait_seconds(1.5);
  scene().instantiate(levelupTemplate, canvas_PopUp);
  play_level_up_sound();
  if (LevelText) LevelText->text = std::to_string(progress.level);
  if (progress.level >= 3) start_routine(interstitial_after_level_up());
}

Routine MainPuzzle::interstitial_after_level_up() {
  co_await wait_seconds(1.2);
  adMobScript();
}

}  // namespace tp
