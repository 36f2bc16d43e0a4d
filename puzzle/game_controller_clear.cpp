// The clear sequence: the solved-board branch at the solving drop and its routines, on
// one timeline from t = 0 (the drop) to t = 5 (the next deal).
#include <limits>

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/deal_rules.h"
#include "puzzle/game_controller_script.h"

namespace tp {

void GameControllerScript::solved_board() {
  sorotta_on = true;
  start_routine(ShowResultMaru());
  set_icons_active(false);
  originalPositions.clear();
  for (ObjectRef car : cars()) originalPositions.push_back(car ? car->position() : Vec3{});
  start_routine(jikansaMovePieces());
  pingpong_se();
  services().log("クリア！");

  // The count stops at the cap; clears beyond it are counted apart.
  if (clear_count <= deal::kClearCountCap - 1)
    ++clear_count;
  else if (clear_count_lock < std::numeric_limits<int>::max())  // saturates, never wraps
    ++clear_count_lock;
  if (clear_countText) clear_countText->text = std::to_string(clear_count);

  if (auto new_level = deal::level_up_at(clear_count)) {
    card_set_level = level = *new_level;
    start_routine(jikansa_level());
    start_routine(jikansa());
  } else if (clear_count == deal::kClearCountCap) {
    // The notice leaves the board open, so it may still be up from the clear before: that
    // one stands for this clear too, rather than a second copy piling on top of it.
    if (!kansto_shown) kansto_shown = scene().instantiate(Kanstopopup, canvas_PopUp);
    start_routine(jikansa());
  } else {
    start_routine(jikansa());
  }
  save_start();
}

Routine GameControllerScript::ShowResultMaru() {
  co_await wait_seconds(0.25);
  scene().instantiate(correctImageTemplate, canvas_PopUp);
}

Routine GameControllerScript::jikansaMovePieces() {
  co_await wait_seconds(1);
  soukouon_se();
  const std::array<ObjectRef, 9> car = cars();
  for (std::size_t k = 0; k < car.size(); ++k) {
    ObjectRef c = car[k];
    if (!c) continue;
    const float home_x = originalPositions[k].x;
    // Run 25 units off to the left in a second, wait two, then jump back to the solved
    // place, so that the next shuffle starts from the home places.
    scene().tweens().move_x(c, c->position().x - 25, 1).on_complete([c, home_x] {
      if (c) c->scene().tweens().move_x(c, home_x, 0).delay(2);
    });
  }
}

Routine GameControllerScript::jikansa() {
  co_await wait_seconds(4);
  set_cars_active(false);
  co_await wait_seconds(1);
  chusen();
  set_icons_active(true);
}

Routine GameControllerScript::jikansa_level() {
  services().log("起動カード配置する？" + std::to_string(card_set_level));
  co_await wait_seconds(1.5);
  scene().instantiate(levelupTemplate, canvas_PopUp);
  kirakira_se();
  if (LevelText) LevelText->text = std::to_string(level);
  if (level >= 3) start_routine(jikansa_interstitial());
}

Routine GameControllerScript::jikansa_interstitial() {
  co_await wait_seconds(1.2);
  adMobScript();
}

}  // namespace tp
