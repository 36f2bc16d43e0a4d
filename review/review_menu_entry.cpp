// The review entry's tap.
#include "review/review_menu_entry.h"

#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {

// Opens the rating dialog from the menu and then closes that menu. The sounds are looked up on
// creation, ready for the tap.
void ReviewMenuEntry::on_create() { SE_script = popup::find_sounds(scene()); }

void ReviewMenuEntry::on_tap() {
  play_open_sound();
  // The result is ignored on purpose of order: the menu closes below whether or not a dialog was
  // placed.
  open_rating_dialog(scene(), dialog);
  popup::close_own(object(), popup::kMenuTag);  // its own menu, not the level-cap notice
}

void ReviewMenuEntry::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}

void ReviewMenuEntry::play_close_sound() {
  if (SE_script) SE_script->play_close_sound();
}

void ReviewMenuEntry::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.method("onClickAct", [this] { on_tap(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
  in.method("popup_close_se", [this] { play_close_sound(); });
}

}  // namespace tp
