// The stage panel's start, its painting of the stage buttons and the toggle, and the
// release of a fixed count.
#include "menus/stage_panel.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/progress_keys.h"
#include "startup/popup.h"

namespace tp {
namespace {

const char* truth(bool b) { return b ? "True" : "False"; }

using ButtonField = ObjectRef StagePanel::*;
using PictureField = std::string StagePanel::*;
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

ObjectRef& StagePanel::button(int k) { return this->*kButtons[k - 1]; }
std::string& StagePanel::reached_picture(int k) { return this->*kReached[k - 1]; }
std::string& StagePanel::chosen_picture(int k) { return this->*kChosen[k - 1]; }

void StagePanel::show(int k, const std::string& picture) {
  if (ObjectRef b = button(k))
    if (auto* image = b->get<Image>()) image->picture = picture;
}

bool StagePanel::japanese() const { return popup::is_japanese(scene()); }

void StagePanel::on_create() {
  GameController = find_puzzle(scene());
  cardLock_Flag = services().save.get_bool(progress::kCardLockFlag, false);
}

void StagePanel::on_first_frame() {
  services().log(std::string("cardLock_Flag") + truth(cardLock_Flag));
  spriteRenderer = object().get_ref<Image>();
  copy_progress();
  show_reached_stages();
  show_lock_toggle();
  show_chosen_stage();
}

void StagePanel::copy_progress() {
  if (!GameController) return;
  const MainPuzzle& g = *GameController;
  level = g.level;
  testmode = g.testmode;
  test_level = g.test_level;
  clear_count = g.clear_count;
  clear_flag = g.clear_flag;
  cardLock_Flag = g.cardLock_Flag;
  clear_count_lock = g.clear_count_lock;
  clear_count_full = g.clear_count_full;
  prov_level = g.prov_level;
  if (testmode) {
    level = test_level;
    services().log(std::string("testmodeにゃ〜") + truth(testmode) + "test_levelにゃ〜" + std::to_string(test_level) +
                   "levelにゃ〜" + std::to_string(level));
  }
}

void StagePanel::show_reached_stages() {
  for (int k = 1; k <= kStages && k <= level; ++k) {
    show(k, reached_picture(k));
    // NOTE: while a count is fixed the puzzle's Prov_level is the fixed stage, and the
    // next clear saves it: moving it here would move the player's fix to the highest
    // stage after a restart.
    if (GameController && !cardLock_Flag) GameController->prov_level = k;
  }
}

void StagePanel::show_lock_toggle() {
  const bool ja = japanese();
  if (cardLock_Flag) {
    services().log("ロック中にゃ〜");
    if (spriteRenderer) spriteRenderer->picture = ja ? Sprite_Change_j_2 : Sprite_Change_e_2;
  } else {
    services().log("ロックしてないにゃ〜");
    if (spriteRenderer) spriteRenderer->picture = ja ? Sprite_Change_j : Sprite_Change_e;
    services().save.set_bool(progress::kCardLockFlag, false);
  }
}

void StagePanel::show_chosen_stage() {
  if (!cardLock_Flag || prov_level < 1 || prov_level > kStages) return;
  services().log("prov_level" + std::to_string(prov_level) + "level" + std::to_string(level));
  show(prov_level, chosen_picture(prov_level));
  for (int k = 1; k <= kStages && k <= level; ++k)
    if (k != prov_level) show(k, reached_picture(k));
}

void StagePanel::release_lock() {
  if (!cardLock_Flag) return;
  if (GameController) GameController->cardLock_Flag = false;
  cardLock_Flag = false;
  show_lock_toggle();
  if (GameController) GameController->lock_end();
  for (int k = 1; k <= kStages && k <= level; ++k) show(k, reached_picture(k));
}

void StagePanel::set_fixed_stage(int value) {
  if (GameController) GameController->prov_level = value;
}

void StagePanel::set_lock(bool value) {
  if (GameController) GameController->cardLock_Flag = value;
}

void StagePanel::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
  in.field("Sprite_Change_j_2", Sprite_Change_j_2);
  in.field("Sprite_Change_e_2", Sprite_Change_e_2);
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
  in.field("level", level);
  in.field("testmode", testmode);
  in.field("test_level", test_level);
  in.field("clear_count", clear_count);
  in.field("total_ok_answers", total_ok_answers);
  in.field("total_no_answers", total_no_answers);
  in.field("total_playTime", total_playTime);
  in.field("clear_flag", clear_flag);
  in.field("cardLock_Flag", cardLock_Flag);
  in.field("clear_count_lock", clear_count_lock);
  in.field("clear_count_full", clear_count_full);
  in.field("prov_level", prov_level);
  in.field("spriteRenderer", spriteRenderer);
  in.method("SetStage", [this] { show_chosen_stage(); });
  in.method("Stage_unlock", [this] { show_reached_stages(); });
  in.method("cardLock_btn", [this] { show_lock_toggle(); });
  in.method("OnUserClick_mode_chang", [this] { release_lock(); });
  in.method("GetValue_00", [this] { copy_progress(); });
}

}  // namespace tp
