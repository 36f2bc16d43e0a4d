// The progress record in the save file.
#include "puzzle/progress.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "platform/services/services.h"
#include "puzzle/progress_keys.h"

namespace tp::progress {
namespace {

// Every read of a ranged key goes through here: the lock's release reads the record back
// too, and a raw value there would undo the clamp of the load.
int read_ranged(Services& services, std::string_view key, int fallback, int low, int high) {
  // A missing key gives `fallback`, which passes through the same clamp. With low at 1, a saved
  // level of 0 or -5 reads as 1.
  const int v = services.save.get_int(key, fallback);
  const int kept = std::clamp(v, low, high);
  // Only the returned value is corrected. The file keeps the raw one until the key is next
  // written, so each read before that logs again.
  if (kept != v)
    services.log("save file: " + std::string(key) + " " + std::to_string(v) + " is out of range; read as " +
                 std::to_string(kept));
  return kept;
}

int read_clear_count(Services& s) { return read_ranged(s, kClearCount, 1, 1, deal::kClearCountCap); }
int read_stage(Services& s) { return read_ranged(s, kProvLevel, 0, 0, deal::kMaxLevel); }

}  // namespace

// The main puzzle's first frame replaces the deal_level read here with the test level, the stage
// or the level, depending on its mode.
Progress load(Services& s) {
  Progress p;
  p.level = read_ranged(s, kLevel, 1, 1, deal::kMaxLevel);
  p.clear_count = read_clear_count(s);
  p.clear_flag = s.save.get_int(kClearFlag, 0);
  p.locked = s.save.get_bool(kCardLockFlag, false);
  // The key's name says lock, but it holds the clears past the cap; the lock itself is under
  // kCardLockFlag.
  p.clears_past_cap = read_ranged(s, kClearCountLock, 0, 0, std::numeric_limits<int>::max());
  p.clear_count_full = s.save.get_int(kClearCountFull, 0);
  p.stage = read_stage(s);
  p.deal_level = read_ranged(s, kCardSetLevel, 0, 0, deal::kMaxLevel);
  return p;
}

void save(Services& s, const Progress& p) {
  s.save.set_int(kLevel, p.level);
  s.save.set_int(kClearCount, p.clear_count);
  s.save.set_int(kClearFlag, p.clear_flag);
  s.save.set_bool(kCardLockFlag, p.locked);
  s.save.set_int(kClearCountLock, p.clears_past_cap);
  s.save.set_int(kClearCountFull, p.clear_count_full);
  s.save.set_int(kProvLevel, p.stage);
  s.save.set_int(kCardSetLevel, p.deal_level);
}

// lock_start passes the level in use as `return_level` because it overwrites deal_level with the
// stage right afterwards.
void save_lock(Services& s, const Progress& p, int return_level) {
  s.save.set_int(kProvLevel, p.stage);
  s.save.set_bool(kCardLockFlag, true);
  s.save.set_int(kCardSetLevel, return_level);
}

void save_chosen_stage(Services& s, int stage) {
  s.save.set_bool(kCardLockFlag, true);
  s.save.set_int(kProvLevel, stage);
}

// Does not clear the saved flag: p.locked is read back from the file, so it comes back true unless
// the flag was cleared there first, as clear_saved_lock does.
void release_lock(Services& s, Progress& p) {
  s.save.set_int(kCardSetLevel, p.level);
  s.log("カード差し替えするにゃ〜");
  p.clear_count = read_clear_count(s);
  p.stage = read_stage(s);
  p.locked = s.save.get_bool(kCardLockFlag, false);
}

bool saved_lock(Services& s) { return s.save.get_bool(kCardLockFlag, false); }
void clear_saved_lock(Services& s) { s.save.set_bool(kCardLockFlag, false); }

}  // namespace tp::progress
