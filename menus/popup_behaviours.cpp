// The generic pop-up behaviours.
#include "menus/popup_behaviours.h"

#include "platform/engine/scene.h"
#include "puzzle/main_puzzle.h"
#include "startup/popup.h"
#include "startup/sound_effects.h"

namespace tp {

// The opener looks up the sounds and the puzzle while it is created, so the pause on its first
// frame already has its puzzle reference. The close button finds its own puzzle on its first
// frame, and its tap resumes the board before it closes the pop-up. Through inspect the handlers
// are also published under fixed names.
void PopupOpener::on_create() {
  SE_script = popup::find_sounds(scene());
  popup::pop_in(self(), popup::PopIn::Flat);
  GameController = find_puzzle(scene());
}

void PopupOpener::on_first_frame() { pause_board(); }

void PopupOpener::pause_board() {
  popup::hold_pause(object());
  popup::pause(GameController);
}

void PopupOpener::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}

void PopupOpener::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.field("GameController", GameController);
  in.method("CallFunction_00", [this] { pause_board(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
}

void PopupCloseButton::on_first_frame() { GameController = find_puzzle(scene()); }

void PopupCloseButton::on_tap() {
  resume_board();
  popup::close_own(object(), popup::kPopupTag);
}

// Also published as CallFunction_00, so the board can be resumed without closing the pop-up.
void PopupCloseButton::resume_board() { popup::resume(GameController, object()); }

void PopupCloseButton::inspect(Inspector& in) {
  in.field("GameController", GameController);
  in.method("onClickAct", [this] { on_tap(); });
  in.method("CallFunction_00", [this] { resume_board(); });
}

void PopupSizePopIn::on_first_frame() { popup::pop_in(self(), popup::PopIn::WidthHeight); }

}  // namespace tp
