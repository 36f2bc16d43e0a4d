// The SP_pop button's tap.
#include "menus/popup_pair_button.h"

#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {

void PopupPairButton::on_first_frame() { audioSource = object().get_ref<AudioSource>(); }

void PopupPairButton::on_tap() {
  // One copy at a time: a tap handled twice in one frame would leave a second pop-up of
  // the same tag that its close would not take.
  if (opened_) return;
  if (audioSource) audioSource->play_one_shot(se);
  canvas = popup::find_canvas(scene());
  opened_ = popup::open(scene(), popup::choose(scene(), SP_pop_j, SP_pop_e), canvas);
}

void PopupPairButton::inspect(Inspector& in) {
  in.field("se", se);
  in.field("audioSource", audioSource);
  in.field("canvas", canvas);
  in.method("onClickAct", [this] { on_tap(); });
}

}  // namespace tp
