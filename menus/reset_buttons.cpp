// The reset button of the main menu and the confirmation's button.
#include "menus/reset_buttons.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/main_puzzle.h"
#include "startup/popup.h"
#include "startup/sound_effects.h"

namespace tp {

void ResetButton::on_create() { SE_script = popup::find_sounds(scene()); }

void ResetButton::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}

void ResetButton::ask_to_confirm_reset() {
  play_open_sound();
  canvas = popup::find_canvas(scene());
  popup::open(scene(), popup::choose(scene(), reset_pop_j, reset_pop_e), canvas);
  // The board stays paused: the confirmation's buttons unpause it. Its own menu closes,
  // not the level-cap notice that carries the same tag.
  popup::close_own(object(), popup::kMenuTag);
}

void ResetButton::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.field("canvas", canvas);
  in.method("OnUserClick_reset", [this] { ask_to_confirm_reset(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
}

void ResetConfirmButton::on_create() {
  SE_script = popup::find_sounds(scene());
  GameController = find_puzzle(scene());
}

void ResetConfirmButton::resume_board() { popup::resume(GameController, object()); }

void ResetConfirmButton::on_tap() {
  resume_board();
  services().save.delete_all();
  if (SE_script) SE_script->play_reset_sound();
  if (GameController) GameController->reset();
  popup::close_own(object(), popup::kPopupTag);
}

void ResetConfirmButton::inspect(Inspector& in) {
  in.field("anotherScript", anotherScript);
  in.field("SE_script", SE_script);
  in.field("GameController", GameController);
  in.method("onClickAct", [this] { on_tap(); });
  in.method("CallFunction_00", [this] { resume_board(); });
}

}  // namespace tp
