// The generic pop-up behaviours.
#include "menus/popup_behaviours.h"

#include "platform/engine/scene.h"
#include "puzzle/game_controller_script.h"
#include "startup/audio_controller.h"
#include "startup/popup.h"

namespace tp {

// Gives pop-ups their entrance and ties the board's pause to them. The opening component finds the
// puzzle at creation because its first frame already pauses it, while the closing component finds
// it on its own first frame, ready for a later tap. That tap resumes the board before the pop-up
// is removed.
void PopUp_open_Script::on_create() {
  SE_script = popup::find_sounds(scene());
  popup::pop_in(self(), popup::PopIn::Flat);
  GameController = find_puzzle(scene());
}

void PopUp_open_Script::on_first_frame() { CallFunction_00(); }

void PopUp_open_Script::CallFunction_00() {
  popup::hold_pause(object());
  popup::pause(GameController);
}

void PopUp_open_Script::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void PopUp_open_Script::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.field("GameController", GameController);
  in.method("CallFunction_00", [this] { CallFunction_00(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
}

// Until this has run, CallFunction_00 passes resume an unset reference.
void PopUp_close_Script::on_first_frame() { GameController = find_puzzle(scene()); }

void PopUp_close_Script::onClickAct() {
  CallFunction_00();
  popup::close_own(object(), popup::kPopupTag);
}

// The object passed is the close control's, whereas hold_pause was given the object of the opening
// component.
void PopUp_close_Script::CallFunction_00() { popup::resume(GameController, object()); }

void PopUp_close_Script::inspect(Inspector& in) {
  in.field("GameController", GameController);
  in.method("onClickAct", [this] { onClickAct(); });
  in.method("CallFunction_00", [this] { CallFunction_00(); });
}

void PopUp_Script::on_first_frame() { popup::pop_in(self(), popup::PopIn::WidthHeight); }

}  // namespace tp
