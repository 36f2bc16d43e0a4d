// The stage panel's start, its painting of the stage buttons and the toggle, and the
// release of a fixed count.
#include "menus/select_stage_script.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/game_controller_script.h"
#include "puzzle/progress_keys.h"
#include "startup/popup.h"

namespace tp {
namespace {

// The panel keeps its own copies of the puzzle's level, lock flag and fixed stage, and paints the
// stage buttons and the toggle from those copies. The first frame takes the copies, paints the
// reached stages, then the toggle, then the chosen stage on top. A tap on a stage button writes
// into the same copies from outside and calls the painting methods again; a tap on the toggle
// drops the flag here and in the puzzle and repaints. Stage numbers run from 1, so the member
// tables below are read at the number minus one.
const char* truth(bool b) { return b ? "True" : "False"; }

using ButtonField = ObjectRef SelectStage_Script::*;
using PictureField = std::string SelectStage_Script::*;
// The three tables run in stage order and need kStages entries, because the loops below index them
// with every number from 1 to kStages.
constexpr ButtonField kButtons[] = {&SelectStage_Script::button01, &SelectStage_Script::button02,
                                    &SelectStage_Script::button03, &SelectStage_Script::button04,
                                    &SelectStage_Script::button05, &SelectStage_Script::button06,
                                    &SelectStage_Script::button07, &SelectStage_Script::button08};
constexpr PictureField kReached[] = {&SelectStage_Script::Sprite01, &SelectStage_Script::Sprite02,
                                     &SelectStage_Script::Sprite03, &SelectStage_Script::Sprite04,
                                     &SelectStage_Script::Sprite05, &SelectStage_Script::Sprite06,
                                     &SelectStage_Script::Sprite07, &SelectStage_Script::Sprite08};
constexpr PictureField kChosen[] = {&SelectStage_Script::Sprite01_1, &SelectStage_Script::Sprite02_1,
                                    &SelectStage_Script::Sprite03_1, &SelectStage_Script::Sprite04_1,
                                    &SelectStage_Script::Sprite05_1, &SelectStage_Script::Sprite06_1,
                                    &SelectStage_Script::Sprite07_1, &SelectStage_Script::Sprite08_1};

}  // namespace

// k must be 1 to kStages: 1 reads entry 0 and 8 reads entry 7. Nothing is checked here; the loops
// and SetStage keep to that range.
ObjectRef& SelectStage_Script::button(int k) { return this->*kButtons[k - 1]; }
std::string& SelectStage_Script::reached_picture(int k) { return this->*kReached[k - 1]; }
std::string& SelectStage_Script::chosen_picture(int k) { return this->*kChosen[k - 1]; }

// A button left unset, or one without an Image, is passed over and the other stages are still
// painted.
void SelectStage_Script::show(int k, const std::string& picture) {
  if (ObjectRef b = button(k))
    if (auto* image = b->get<Image>()) image->picture = picture;
}

bool SelectStage_Script::japanese() const { return popup::is_japanese(scene()); }

void SelectStage_Script::on_create() {
  GameController = find_puzzle(scene());
  // This saved value stands only until the first frame when a puzzle was found, since GetValue_00
  // then overwrites it with the puzzle's flag. Without a puzzle it stays in force.
  cardLock_Flag = services().save.get_bool(progress::kCardLockFlag, false);
}

void SelectStage_Script::on_first_frame() {
  services().log(std::string("cardLock_Flag") + truth(cardLock_Flag));
  // Needed before cardLock_btn, which changes no picture while this reference is empty.
  spriteRenderer = object().get_ref<Image>();
  // Has to come before the painting: Stage_unlock reads the level and the flag copied here.
  GetValue_00();
  Stage_unlock();
  cardLock_btn();
  // Last, because Stage_unlock gives every reached stage its plain picture and would paint over
  // the chosen one.
  SetStage();
}

void SelectStage_Script::GetValue_00() {
  if (!GameController) return;
  const GameControllerScript& g = *GameController;
  level = g.Level();
  testmode = g.Testmode();
  test_level = g.Test_level();
  clear_count = g.Clear_count();
  clear_flag = g.Clear_flag();
  cardLock_Flag = g.CardLock_Flag();
  clear_count_lock = g.Clear_count_lock();
  clear_count_full = g.Clear_count_full();
  prov_level = g.Prov_level();
  // The test level replaces the real one only in this panel's copy. It comes after the copying, so
  // that everything painted later, and the log line, uses the test level.
  if (testmode) {
    level = test_level;
    services().log(std::string("testmodeにゃ〜") + truth(testmode) + "test_levelにゃ〜" + std::to_string(test_level) +
                   "levelにゃ〜" + std::to_string(level));
  }
}

void SelectStage_Script::Stage_unlock() {
  // Level 3 paints stages 1 to 3, level 0 paints none and level 12 stops at 8. While free, the
  // puzzle's Prov_level is set on each pass and so ends at the last stage painted: 3 for level 3.
  // The panel's own prov_level is not touched.
  for (int k = 1; k <= kStages && k <= level; ++k) {
    show(k, reached_picture(k));
    // NOTE: while a count is fixed the puzzle's Prov_level is the fixed stage, and the
    // next clear saves it: moving it here would move the player's fix to the highest
    // stage after a restart.
    if (GameController && !cardLock_Flag) GameController->Prov_level(k);
  }
}

void SelectStage_Script::cardLock_btn() {
  const bool ja = japanese();
  if (cardLock_Flag) {
    services().log("ロック中にゃ〜");
    if (spriteRenderer) spriteRenderer->picture = ja ? Sprite_Change_j_2 : Sprite_Change_e_2;
  } else {
    services().log("ロックしてないにゃ〜");
    if (spriteRenderer) spriteRenderer->picture = ja ? Sprite_Change_j : Sprite_Change_e;
    // Only the off state is stored here; the on state is stored by the stage button's tap.
    services().save.set_bool(progress::kCardLockFlag, false);
  }
}

void SelectStage_Script::SetStage() {
  // A prov_level of 0 means no stage was chosen, and it would index before the start of the
  // picture tables.
  if (!cardLock_Flag || prov_level < 1 || prov_level > kStages) return;
  services().log("prov_level" + std::to_string(prov_level) + "level" + std::to_string(level));
  show(prov_level, chosen_picture(prov_level));
  // Puts the plain picture back on whichever stage was chosen before. With level 5 and stage 2
  // fixed, stage 2 keeps the chosen picture and 1, 3, 4 and 5 get the reached one.
  for (int k = 1; k <= kStages && k <= level; ++k)
    if (k != prov_level) show(k, reached_picture(k));
}

void SelectStage_Script::OnUserClick_mode_chang() {
  if (!cardLock_Flag) return;
  if (GameController) GameController->CardLock_Flag(false);
  // The flag must be down before cardLock_btn runs, or it would show the fixed picture and leave
  // the saved lock on.
  cardLock_Flag = false;
  cardLock_btn();
  if (GameController) GameController->lock_end();
  // Takes the chosen mark away. The panel's prov_level keeps its number, but SetStage ignores it
  // while the flag is down.
  for (int k = 1; k <= kStages && k <= level; ++k) show(k, reached_picture(k));
}

// Reaches the puzzle alone; the panel's copy changes only with Prov_level(int) or the next
// GetValue_00.
void SelectStage_Script::SetValue_00(int value) {
  if (GameController) GameController->Prov_level(value);
}

void SelectStage_Script::SetValue_01(bool value) {
  if (GameController) GameController->CardLock_Flag(value);
}

void SelectStage_Script::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
  in.field("Sprite_Change_j_2", Sprite_Change_j_2);
  in.field("Sprite_Change_e_2", Sprite_Change_e_2);
  // These names are paired with the members by position, so their order must match the tables at
  // the top.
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
  in.method("SetStage", [this] { SetStage(); });
  in.method("Stage_unlock", [this] { Stage_unlock(); });
  in.method("cardLock_btn", [this] { cardLock_btn(); });
  in.method("OnUserClick_mode_chang", [this] { OnUserClick_mode_chang(); });
  in.method("GetValue_00", [this] { GetValue_00(); });
}

}  // namespace tp
