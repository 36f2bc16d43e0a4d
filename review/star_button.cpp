// The star button's tap.
#include "review/star_button.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "startup/popup.h"

namespace tp {

// Reopens the rating dialog from the star button, with the sounds looked up on creation.
void StarButton::on_create() { SE_script = popup::find_sounds(scene()); }

void StarButton::on_tap() {
  // open_rating_dialog makes the same test, but by then the sound would have played and the
  // language line would still be logged.
  if (scene().find_with_tag("review")) return;
  play_open_sound();
  open_rating_dialog(scene(), dialog);
  services().log(popup::is_japanese(scene()) ? "日本語:" : "日本語以外");
}

void StarButton::play_open_sound() {
  if (SE_script) SE_script->play_open_sound();
}

void StarButton::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.method("onClickAct", [this] { on_tap(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
}

}  // namespace tp
