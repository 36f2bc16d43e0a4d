// The reset button of the main menu and the confirmation's button.
#include "menus/reset_buttons.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/game_controller_script.h"
#include "startup/audio_controller.h"
#include "startup/popup.h"

namespace tp {

void SET_menu_reset_btn::on_create() { SE_script = popup::find_sounds(scene()); }

void SET_menu_reset_btn::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void SET_menu_reset_btn::OnUserClick_reset() {
  popup_open_se();
  canvas = popup::find_canvas(scene());
  popup::open(scene(), popup::choose(scene(), reset_pop_j, reset_pop_e), canvas);
  // The board stays paused: the confirmation's buttons unpause it. Its own menu closes,
  // not the level-cap notice that carries the same tag.
  popup::close_own(object(), popup::kMenuTag);
}

void SET_menu_reset_btn::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.field("canvas", canvas);
  in.method("OnUserClick_reset", [this] { OnUserClick_reset(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
}

void comp_reset_BTN::on_create() {
  SE_script = popup::find_sounds(scene());
  GameController = find_puzzle(scene());
}

void comp_reset_BTN::CallFunction_00() { popup::resume(GameController, object()); }

void comp_reset_BTN::onClickAct() {
  CallFunction_00();
  services().save.delete_all();
  if (SE_script) SE_script->fuii_se();
  if (GameController) GameController->reset();
  popup::close_own(object(), popup::kPopupTag);
}

void comp_reset_BTN::inspect(Inspector& in) {
  in.field("anotherScript", anotherScript);
  in.field("SE_script", SE_script);
  in.field("GameController", GameController);
  in.method("onClickAct", [this] { onClickAct(); });
  in.method("CallFunction_00", [this] { CallFunction_00(); });
}

}  // namespace tp
