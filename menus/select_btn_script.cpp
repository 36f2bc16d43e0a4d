// A stage button's look-ups, its copy of the puzzle's level and the choice of its stage.
#include "menus/select_btn_script.h"

#include "menus/select_stage_script.h"
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/game_controller_script.h"
#include "puzzle/progress_keys.h"
#include "startup/popup.h"

namespace tp {

// A tap carries this button's stage number to the panel and the puzzle, raises the lock flag in
// both and then has the panel repaint from those values. The level it is checked against is the
// copy GetValue_00 took on the first frame, so a later change shows here only when that runs
// again. If the panel or the puzzle was not found, its steps are skipped and the save is still
// written.
void SelectBTN_Script::on_create() {
  GameController = find_puzzle(scene());
  Set_BTN_btn = scene().find_component<SelectStage_Script>("Set_BTN_btn");
}

void SelectBTN_Script::GetValue_00() {
  if (GameController) {
    level = GameController->Level();
    testmode = GameController->Testmode();
    test_level = GameController->Test_level();
    if (testmode) level = test_level;
  }
  if (Set_BTN_btn) cardLock_Flag = Set_BTN_btn->CardLock_Flag();
}

void SelectBTN_Script::SetValue_00(int value) {
  if (Set_BTN_btn) Set_BTN_btn->Prov_level(value);
  if (GameController) GameController->Prov_level(value);
}

void SelectBTN_Script::OnClick_act() {
  if (prov_level > level) return;  // a stage not reached yet
  SetValue_00(prov_level);
  if (GameController) GameController->lock_start();
  if (Set_BTN_btn) Set_BTN_btn->CardLock_Flag(true);
  if (GameController) GameController->CardLock_Flag(true);
  cardLock_Flag = true;
  // SetStage returns early unless the panel's flag is up and its prov_level is 1 to 8, so both are
  // set above before this call.
  if (Set_BTN_btn) Set_BTN_btn->SetStage();
  services().save.set_bool(progress::kCardLockFlag, true);
  services().save.set_int(progress::kProvLevel, prov_level);
  if (Set_BTN_btn) Set_BTN_btn->cardLock_btn();
}

void SelectBTN_Script::inspect(Inspector& in) {
  in.field("prov_level", prov_level);
  in.field("level", level);
  in.field("testmode", testmode);
  in.field("test_level", test_level);
  in.field("GameController", GameController);
  in.field("Set_BTN_btn", Set_BTN_btn);
  in.field("cardLock_Flag", cardLock_Flag);
  in.method("OnClick_act", [this] { OnClick_act(); });
  in.method("GetValue_00", [this] { GetValue_00(); });
}

}  // namespace tp
