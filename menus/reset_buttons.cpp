// The reset button of the main menu and the confirmation's button.
#include "menus/reset_buttons.h"

#include "menus/popup.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "puzzle/game_controller_script.h"
#include "startup/audio_controller.h"

namespace tp {
namespace {

// The pop-up that holds `control`: its nearest ancestor with the tag, or else the first
// object with that tag. The level-cap notice carries the menu's tag, and with both open
// the reset must close its own menu, not the notice.
ObjectRef own_popup(const Component& control, std::string_view tag) {
  for (ObjectRef o = control.self(); o; o = o->parent())
    if (o->tag() == tag) return o;
  return control.scene().find_with_tag(tag);
}

}  // namespace

void SET_menu_reset_btn::on_create() { SE_script = popup::find_sounds(scene()); }

void SET_menu_reset_btn::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void SET_menu_reset_btn::OnUserClick_reset() {
  if (object().removed()) return;  // a control of a pop-up already closed this frame
  popup_open_se();
  canvas = popup::find_canvas(scene());
  popup::open(scene(), popup::choose(scene(), reset_pop_j, reset_pop_e), canvas);
  // The board stays paused: the confirmation's buttons unpause it.
  if (ObjectRef menu = own_popup(*this, popup::kMenuTag)) scene().remove(menu);
}

void SET_menu_reset_btn::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.field("canvas", canvas);
  in.method("OnUserClick_reset", [this] { OnUserClick_reset(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
}

void comp_reset_BTN::on_create() {
  SE_script = popup::find_sounds(scene());
  GameController = popup::find_puzzle(scene());
}

void comp_reset_BTN::CallFunction_00() {
  popup::resume(GameController);
}

void comp_reset_BTN::onClickAct() {
  if (object().removed()) return;  // a control of a pop-up already closed this frame
  CallFunction_00();
  services().save.delete_all();
  if (SE_script) SE_script->fuii_se();
  if (GameController) GameController->reset();
  if (ObjectRef pop = own_popup(*this, popup::kPopupTag)) scene().remove(pop);
}

void comp_reset_BTN::inspect(Inspector& in) {
  in.field("anotherScript", anotherScript);
  in.field("SE_script", SE_script);
  in.field("GameController", GameController);
  in.method("onClickAct", [this] { onClickAct(); });
  in.method("CallFunction_00", [this] { CallFunction_00(); });
}

}  // namespace tp
