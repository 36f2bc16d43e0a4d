// The star button's tap.
#include "review/star_btn_script.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "startup/popup.h"

namespace tp {

// Turns a tap into a sound followed by the rating dialog. The check for an open dialog comes
// before the sound, so such a tap stays silent. Without a sound source the dialog still opens.
void Star_btn_Script::on_create() { SE_script = popup::find_sounds(scene()); }

void Star_btn_Script::onClickAct() {
  if (scene().find_with_tag("review")) return;
  popup_open_se();
  open_rating_dialog(scene(), dialog);
  services().log(popup::is_japanese(scene()) ? "日本語:" : "日本語以外");
}

void Star_btn_Script::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void Star_btn_Script::inspect(Inspector& in) {
  in.field("SE_script", SE_script);
  in.method("onClickAct", [this] { onClickAct(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
}

}  // namespace tp
