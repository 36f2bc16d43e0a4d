// The progress record in the save file, the reset, and the shuffle-count lock.
#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/deal_rules.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/progress_keys.h"

namespace tp {

// A value the game cannot have produced (a file edited or damaged by hand) is brought back
// into the range the game keeps, with one log line, so that no later step overflows or
// indexes past its tables. Every read of a ranged progress key goes through here: the lock's
// release reads the record back too, and a raw value there would undo the clamp of the load.
int MainPuzzle::read_progress(std::string_view key, int fallback, int low, int high) {
  const int v = services().save.get_int(key, fallback);
  const int kept = std::clamp(v, low, high);
  if (kept != v)
    services().log("save file: " + std::string(key) + " " + std::to_string(v) + " is out of range; read as " +
                   std::to_string(kept));
  return kept;
}

void MainPuzzle::load_progress() {
  SaveFile& save = services().save;
  constexpr int kMax = std::numeric_limits<int>::max();
  level = read_progress(progress::kLevel, 1, 1, deal::kMaxLevel);
  clear_count = read_progress(progress::kClearCount, 1, 1, deal::kClearCountCap);
  clear_flag = save.get_int(progress::kClearFlag, 0);  // never changed by the game, only kept
  cardLock_Flag = save.get_bool(progress::kCardLockFlag, false);
  clear_count_lock = read_progress(progress::kClearCountLock, 0, 0, kMax);
  clear_count_full = save.get_int(progress::kClearCountFull, 0);  // only kept
  prov_level = read_progress(progress::kProvLevel, 0, 0, deal::kMaxLevel);
  card_set_level = read_progress(progress::kCardSetLevel, 0, 0, deal::kMaxLevel);
}

void MainPuzzle::save_start() {
  SaveFile& save = services().save;
  save.set_int(progress::kLevel, level);
  save.set_int(progress::kClearCount, clear_count);
  save.set_int(progress::kClearFlag, clear_flag);
  save.set_bool(progress::kCardLockFlag, cardLock_Flag);
  save.set_int(progress::kClearCountLock, clear_count_lock);
  save.set_int(progress::kClearCountFull, clear_count_full);
  save.set_int(progress::kProvLevel, prov_level);
  save.set_int(progress::kCardSetLevel, card_set_level);
}

void MainPuzzle::reset() {
  for (ObjectRef card : scene().find_all_with_tag("card")) scene().remove(card);
  cardLock_Flag = false;
  clear_flag = 0;
  clear_count_lock = 0;
  clear_count_full = 0;
  level = 1;
  prov_level = 0;
  card_set_level = 1;
  clear_count = 1;
  set_marks_active(false);
  save_start();
  if (LevelText) LevelText->text = std::to_string(level);
  if (clear_countText) clear_countText->text = std::to_string(clear_count);
}

void MainPuzzle::lock_start() {
  const int in_use = card_set_level;  // saved as the level to come back to
  cardLock_Flag = true;
  SaveFile& save = services().save;
  save.set_int(progress::kProvLevel, prov_level);
  save.set_bool(progress::kCardLockFlag, true);
  save.set_int(progress::kCardSetLevel, in_use);
  card_set_level = prov_level;
  set_marks_active(true);
  // During a clear the sequence's own deal at t = 5 uses the new level: a deal now would
  // shuffle cars that are running off, and their return would leave the board unsolvable.
  if (!sorotta_on) deal();
  if (auto n = deal::cards_to_match(prov_level)) cardsToMatch = *n;
  if (card_countText) card_countText->text = std::to_string(cardsToMatch);
}

void MainPuzzle::lock_end() {
  cardLock_Flag = false;
  card_set_level = level;
  SaveFile& save = services().save;
  save.set_int(progress::kCardSetLevel, level);
  services().log("カード差し替えするにゃ〜");
  clear_count = read_progress(progress::kClearCount, 1, 1, deal::kClearCountCap);
  prov_level = read_progress(progress::kProvLevel, 0, 0, deal::kMaxLevel);
  cardLock_Flag = save.get_bool(progress::kCardLockFlag, false);
  if (clear_countText) clear_countText->text = std::to_string(clear_count);
  set_marks_active(false);
  if (!sorotta_on) deal();  // as in lock_start: a running clear deals at t = 5
}

}  // namespace tp
