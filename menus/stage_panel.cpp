// The stage panel's start, its painting of the stage buttons and the toggle, and the
// release of a fixed count.
#include "menus/stage_panel.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/progress.h"
#include "startup/popup.h"

namespace tp {
namespace {

// Paints the stage buttons and the lock toggle from the panel's own copy of the puzzle's progress.
// The first frame takes the copy, paints the reached stages, then the toggle, and last the chosen
// stage over its reached picture. Painting is not free of side effects: showing the reached stages
// can move the puzzle's stage, and showing an open toggle clears the saved lock. Code that changes
// the fix therefore sets the panel's lock before it asks for a repaint.
const char* truth(bool b) { return b ? "True" : "False"; }

using ButtonField = ObjectRef StagePanel::*;
using PictureField = std::string StagePanel::*;
// This table and the two picture tables share one order, stage 1 first, because the same index
// picks a button and its pictures. Each needs an entry for every stage up to kStages.
constexpr ButtonField kButtons[] = {&StagePanel::button01, &StagePanel::button02, &StagePanel::button03,
                                    &StagePanel::button04, &StagePanel::button05, &StagePanel::button06,
                                    &StagePanel::button07, &StagePanel::button08};
constexpr PictureField kReached[] = {&StagePanel::Sprite01, &StagePanel::Sprite02, &StagePanel::Sprite03,
                                     &StagePanel::Sprite04, &StagePanel::Sprite05, &StagePanel::Sprite06,
                                     &StagePanel::Sprite07, &StagePanel::Sprite08};
constexpr PictureField kChosen[] = {&StagePanel::Sprite01_1, &StagePanel::Sprite02_1, &StagePanel::Sprite03_1,
                                    &StagePanel::Sprite04_1, &StagePanel::Sprite05_1, &StagePanel::Sprite06_1,
                                    &StagePanel::Sprite07_1, &StagePanel::Sprite08_1};

}  // namespace

// Stages count from 1, so stage 3 reads entry 2. Neither this nor the two picture look-ups check
// k; callers keep it within 1 and kStages.
ObjectRef& StagePanel::button(int k) { return this->*kButtons[k - 1]; }
std::string& StagePanel::reached_picture(int k) { return this->*kReached[k - 1]; }
std::string& StagePanel::chosen_picture(int k) { return this->*kChosen[k - 1]; }

void StagePanel::show(int k, const std::string& picture) {
  // A button that is not wired, or has no Image, is skipped.
  if (ObjectRef b = button(k))
    if (auto* image = b->get<Image>()) image->picture = picture;
}

bool StagePanel::japanese() const { return popup::is_japanese(scene()); }

void StagePanel::on_create() {
  GameController = find_puzzle(scene());
  // With a puzzle in the scene this value lasts only until the first frame, where copy_progress
  // replaces the whole struct, lock included. Without one it remains the panel's lock.
  progress.locked = progress::saved_lock(services());
}

void StagePanel::on_first_frame() {
  services().log(std::string("cardLock_Flag") + truth(progress.locked));
  // The toggle's picture is the Image on the panel's own object; it has to be found before
  // show_lock_toggle runs.
  spriteRenderer = object().get_ref<Image>();
  copy_progress();
  show_reached_stages();
  show_lock_toggle();
  show_chosen_stage();
}

void StagePanel::copy_progress() {
  if (!GameController) return;
  const MainPuzzle& g = *GameController;
  progress = g.progress;
  testmode = g.testmode;
  test_level = g.test_level;
  if (testmode) {
    // Only the panel's copy takes the test level; the puzzle's own progress is not changed.
    progress.level = test_level;
    services().log(std::string("testmodeにゃ〜") + truth(testmode) + "test_levelにゃ〜" + std::to_string(test_level) +
                   "levelにゃ〜" + std::to_string(progress.level));
  }
}

void StagePanel::show_reached_stages() {
  for (int k = 1; k <= kStages && k <= progress.level; ++k) {
    show(k, reached_picture(k));
    // NOTE: while a count is fixed the puzzle's stage is the fixed stage, and the
    // next clear saves it: moving it here would move the player's fix to the highest
    // stage after a restart.
    if (GameController && !progress.locked) GameController->progress.stage = k;
  }
}

void StagePanel::show_lock_toggle() {
  const bool ja = japanese();
  if (progress.locked) {
    services().log("ロック中にゃ〜");
    if (spriteRenderer) spriteRenderer->picture = ja ? Sprite_Change_j_2 : Sprite_Change_e_2;
  } else {
    services().log("ロックしてないにゃ〜");
    if (spriteRenderer) spriteRenderer->picture = ja ? Sprite_Change_j : Sprite_Change_e;
    // Reached on every repaint without a lock, not just after a release, so progress.locked must
    // be right before this method is called.
    progress::clear_saved_lock(services());
  }
}

void StagePanel::show_chosen_stage() {
  // The range test also protects the look-ups below, as a stage of 0 would index before the start
  // of the tables.
  if (!progress.locked || progress.stage < 1 || progress.stage > kStages) return;
  services().log("prov_level" + std::to_string(progress.stage) + "level" + std::to_string(progress.level));
  show(progress.stage, chosen_picture(progress.stage));
  // Puts an earlier choice back to its reached picture. At level 4 with stage 2 chosen, button 2
  // gets the chosen picture and 1, 3 and 4 the reached one.
  for (int k = 1; k <= kStages && k <= progress.level; ++k)
    if (k != progress.stage) show(k, reached_picture(k));
}

void StagePanel::release_lock() {
  if (!progress.locked) return;
  if (GameController) GameController->progress.locked = false;
  // Cleared before the toggle is painted; were it still true, show_lock_toggle would paint the
  // locked picture and leave the saved lock in place.
  progress.locked = false;
  show_lock_toggle();
  if (GameController) GameController->lock_end();
  // The button that was chosen is among these, so no button up to the reached level keeps its
  // chosen picture.
  for (int k = 1; k <= kStages && k <= progress.level; ++k) show(k, reached_picture(k));
}

// Like set_lock, this writes to the puzzle alone. The panel's copy and its pictures stay as they
// are until copy_progress and a repaint follow.
void StagePanel::set_fixed_stage(int value) {
  if (GameController) GameController->progress.stage = value;
}

void StagePanel::set_lock(bool value) {
  if (GameController) GameController->progress.locked = value;
}

void StagePanel::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
  in.field("Sprite_Change_j_2", Sprite_Change_j_2);
  in.field("Sprite_Change_e_2", Sprite_Change_e_2);
  // Each name stands at the position of its member in the tables at the top, so a change of order
  // there has to be repeated here.
  static constexpr const char* kButtonNames[] = {"button01", "button02", "button03", "button04",
                                                 "button05", "button06", "button07", "button08"};
  static constexpr const char* kReachedNames[] = {"Sprite01", "Sprite02", "Sprite03", "Sprite04",
                                                  "Sprite05", "Sprite06", "Sprite07", "Sprite08"};
  static constexpr const char* kChosenNames[] = {"Sprite01_1", "Sprite02_1", "Sprite03_1", "Sprite04_1",
                                                 "Sprite05_1", "Sprite06_1", "Sprite07_1", "Sprite08_1"};
  for (int k = 1; k <= kStages; ++k) in.field(kButtonNames[k - 1], button(k));
  in.field("Sprite00", Sprite00);
  for (int k = 1; k <= kStages; ++k) in.field(kReachedNames[k - 1], reached_picture(k));
  for (int k = 1; k <= kStages; ++k) in.field(kChosenNames[k - 1], chosen_picture(k));
  in.field("GameController", GameController);
  in.field("level", progress.level);
  in.field("testmode", testmode);
  in.field("test_level", test_level);
  in.field("clear_count", progress.clear_count);
  in.field("total_ok_answers", total_ok_answers);
  in.field("total_no_answers", total_no_answers);
  in.field("total_playTime", total_playTime);
  in.field("clear_flag", progress.clear_flag);
  in.field("cardLock_Flag", progress.locked);
  in.field("clear_count_lock", progress.clears_past_cap);
  in.field("clear_count_full", progress.clear_count_full);
  in.field("prov_level", progress.stage);
  in.field("spriteRenderer", spriteRenderer);
  in.method("SetStage", [this] { show_chosen_stage(); });
  in.method("Stage_unlock", [this] { show_reached_stages(); });
  in.method("cardLock_btn", [this] { show_lock_toggle(); });
  in.method("OnUserClick_mode_chang", [this] { release_lock(); });
  in.method("GetValue_00", [this] { copy_progress(); });
}

}  // namespace tp
