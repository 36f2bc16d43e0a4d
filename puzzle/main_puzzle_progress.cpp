// The progress record's reset and the shuffle-count lock.
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/deal_rules.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/progress.h"

namespace tp {

void MainPuzzle::save_start() { progress::save(services(), progress); }

void MainPuzzle::reset() {
  for (ObjectRef card : scene().find_all_with_tag("card")) scene().remove(card);
  progress = Progress{};
  progress.deal_level = 1;
  set_marks_active(false);
  save_start();
  if (LevelText) LevelText->text = std::to_string(progress.level);
  if (clear_countText) clear_countText->text = std::to_string(progress.clear_count);
}

void MainPuzzle::lock_start() {
  const int in_use = progress.deal_level;  // saved as the level to come back to
  progress.locked = true;
  progress::save_lock(services(), progress, in_use);
  progress.deal_level = progress.stage;
  set_marks_active(true);
  // During a clear the sequence's own deal at t = 5 uses the new level: a deal now would
  // open the board while its trains are away, to be dealt over again at t = 5.
  if (!clearing()) deal();
  if (auto n = deal::cards_to_match(progress.stage)) cardsToMatch = *n;
  if (card_countText) card_countText->text = std::to_string(cardsToMatch);
}

void MainPuzzle::lock_end() {
  progress.locked = false;
  progress.deal_level = progress.level;
  progress::release_lock(services(), progress);
  if (clear_countText) clear_countText->text = std::to_string(progress.clear_count);
  set_marks_active(false);
  if (!clearing()) deal();  // as in lock_start: a running clear deals at t = 5
}

}  // namespace tp
