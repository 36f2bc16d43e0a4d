// A stage button's look-ups, its copy of the puzzle's level and the choice of its stage.
#include "menus/stage_button.h"

#include "menus/stage_panel.h"
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/progress.h"
#include "startup/popup.h"

namespace tp {

// Fixes the game to one stage when its button is tapped. The tap is tested against the level
// copied on the first frame, so a level gained later counts only once copy_progress runs again.
// Stage and lock are written to both the puzzle and the panel, because the panel paints from its
// own copy.
void StageButton::on_create() {
  GameController = find_puzzle(scene());
  Set_BTN_btn = scene().find_component<StagePanel>("Set_BTN_btn");
}

void StageButton::copy_progress() {
  if (GameController) {
    level = GameController->progress.level;
    testmode = GameController->testmode;
    test_level = GameController->test_level;
    // With a test level of 5, stages 1 to 5 accept a tap and higher ones ignore it, whatever level
    // the puzzle has reached.
    if (testmode) level = test_level;
  }
  if (Set_BTN_btn) cardLock_Flag = Set_BTN_btn->progress.locked;
}

void StageButton::set_fixed_stage(int value) {
  if (Set_BTN_btn) Set_BTN_btn->progress.stage = value;
  if (GameController) GameController->progress.stage = value;
}

void StageButton::on_tap() {
  if (prov_level > level) return;  // a stage not reached yet
  set_fixed_stage(prov_level);
  if (GameController) GameController->lock_start();
  // Must come before both repaints below: show_chosen_stage returns at once while the panel's lock
  // is false, and show_lock_toggle would clear the saved lock.
  if (Set_BTN_btn) Set_BTN_btn->progress.locked = true;
  if (GameController) GameController->progress.locked = true;
  cardLock_Flag = true;
  if (Set_BTN_btn) Set_BTN_btn->show_chosen_stage();
  progress::save_chosen_stage(services(), prov_level);
  if (Set_BTN_btn) Set_BTN_btn->show_lock_toggle();
}

void StageButton::inspect(Inspector& in) {
  in.field("prov_level", prov_level);
  in.field("level", level);
  in.field("testmode", testmode);
  in.field("test_level", test_level);
  in.field("GameController", GameController);
  in.field("Set_BTN_btn", Set_BTN_btn);
  in.field("cardLock_Flag", cardLock_Flag);
  in.method("OnClick_act", [this] { on_tap(); });
  in.method("GetValue_00", [this] { copy_progress(); });
}

}  // namespace tp
