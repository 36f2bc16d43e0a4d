// The how-to button's tap.
#include "menus/howto_button.h"

#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {

void HowtoButton::on_first_frame() {
  audioSource = object().get_ref<AudioSource>();
  anim = object().get_ref<Animator>();
}

void HowtoButton::on_tap() {
  // One how-to at a time: it is closed by its tag, and a second copy (a tap that slipped
  // through while the first was popping in) would leave one page that no close removes
  // with the board already running under it.
  if (scene().find_with_tag(popup::kHowtoTag)) return;
  if (anim) anim->set_trigger("tap");
  if (audioSource) audioSource->play_one_shot(se);
  canvas = popup::find_canvas(scene());
  popup::open(scene(), popup::choose(scene(), howto_j, howto_e), canvas);
}

void HowtoButton::inspect(Inspector& in) {
  in.field("canvas", canvas);
  in.field("se", se);
  in.field("audioSource", audioSource);
  in.field("anim", anim);
  in.method("onClickAct", [this] { on_tap(); });
}

}  // namespace tp
