// The reset button of the main menu and the confirmation's button.
#include "menus/reset_buttons.h"

#include "platform/scene.h"
#include "platform/services.h"
#include "puzzle/game_controller_script.h"
#include "startup/audio_controller.h"
#include "startup/localization_controller.h"

namespace tp {
namespace {

// The menu that holds `control`: its nearest ancestor tagged "Set_menu", or else the
// first object with that tag. The level-cap notice carries the same tag, and with both
// open the reset must close its own menu, not the notice.
ObjectRef menu_of(const Component& control) {
  for (ObjectRef o = control.self(); o; o = o->parent())
    if (o->tag() == "Set_menu") return o;
  return control.scene().find_with_tag("Set_menu");
}

}  // namespace

void SET_menu_reset_btn::on_create() { SE_script = scene().find_component<Audio_Controller>("_ScriptFolder"); }

void SET_menu_reset_btn::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void SET_menu_reset_btn::OnUserClick_reset() {
  popup_open_se();
  auto language = scene().find_component<LocalizationController>("_ScriptFolder");
  const Template& pop = language && language->IsJapanese() ? reset_pop_j : reset_pop_e;
  canvas = scene().find("Canvas");
  scene().instantiate(pop, canvas);
  // The board stays paused: the confirmation's buttons unpause it.
  if (ObjectRef menu = menu_of(*this)) scene().remove(menu);
}

void SET_menu_reset_btn::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.field("canvas", canvas);
  in.method("OnUserClick_reset", [this] { OnUserClick_reset(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
}

void comp_reset_BTN::on_create() {
  SE_script = scene().find_component<Audio_Controller>("_ScriptFolder");
  GameController = scene().find_component<GameControllerScript>("GameController");
}

void comp_reset_BTN::CallFunction_00() {
  if (GameController) GameController->Popup_on(false);
}

void comp_reset_BTN::onClickAct() {
  CallFunction_00();
  services().save.delete_all();
  if (SE_script) SE_script->fuii_se();
  if (GameController) GameController->reset();
  if (ObjectRef pop = scene().find_with_tag("popup")) scene().remove(pop);
}

void comp_reset_BTN::inspect(Inspector& in) {
  in.field("anotherScript", anotherScript);
  in.field("SE_script", SE_script);
  in.field("GameController", GameController);
  in.method("onClickAct", [this] { onClickAct(); });
  in.method("CallFunction_00", [this] { CallFunction_00(); });
}

}  // namespace tp
