// The player's progress as one record, and the one place that reads and writes it in the
// save file (keys in progress_keys.h). The main puzzle owns the live record; the menus
// copy it when they open and change it through the puzzle.
#pragma once

#include "puzzle/deal_rules.h"

namespace tp {

struct Services;

struct Progress {
  int level = 1;             // the reached level, 1 to deal::kMaxLevel
  int clear_count = 1;       // clears counted, up to deal::kClearCountCap
  int clear_flag = 0;        // never changed by the game, only kept
  bool locked = false;       // the shuffle count is fixed at `stage`
  int clears_past_cap = 0;   // clears made after the count reached its cap
  int clear_count_full = 0;  // never changed by the game, only kept
  int stage = 0;             // the fixed (or highest reached) stage; 0 when none was chosen
  int deal_level = 0;        // the shuffle level of the deals: the level, or the fixed stage
};

namespace progress {

// The whole record; a value the game cannot have produced (a file edited or damaged by
// hand) is brought back into the game's range with one log line.
Progress load(Services& services);
void save(Services& services, const Progress& p);

// Fixing the count at `p.stage`: the lock, the stage and `return_level` (the level the
// deals go back to when the lock is released).
void save_lock(Services& services, const Progress& p, int return_level);
// The stage button's own record of its choice: the lock and the stage.
void save_chosen_stage(Services& services, int stage);
// The released lock: the deals' level is written, then the clear count, the stage and
// the lock are read back into `p` (the record as it was saved, not as the menu left it).
void release_lock(Services& services, Progress& p);
// The lock as the save file holds it, and clearing it there alone.
bool saved_lock(Services& services);
void clear_saved_lock(Services& services);

}  // namespace progress
}  // namespace tp
