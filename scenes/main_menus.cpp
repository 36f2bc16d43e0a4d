// The main scene's menu controls. They stand along the top right, above the board's
// press band, so a tap on them never also picks up a car.
#include "scenes/main_menus.h"

#include "menus/howto_btn_script.h"
#include "platform/scene.h"
#include "scenes/howto_page.h"
#include "scenes/popup_parts.h"

namespace tp::scenes {

namespace {

constexpr float kBarY = 462;

ObjectDef howto_button() {
  return ObjectDef("howto_btn")
      .at({720, kBarY, 0})
      .add<Image>([](Image& i) {
        i.picture = "ui/howto_btn";
        i.size = {120, 120};
      })
      .add<AudioSource>()
      .add<Animator>([](Animator& a) {
        a.states["Tap"] = {0.25f};
        a.triggers["tap"] = "Tap";
      })
      .add<howtoBtnScript>([](howtoBtnScript& h) {
        h.howto_j = howto_page(true);
        h.howto_e = howto_page(false);
        h.se = "pachin";
      })
      .with(tap_calls(&howtoBtnScript::onClickAct));
}

}  // namespace

ObjectDef main_menu_controls() { return ObjectDef("Menus").child(howto_button()); }

void wire_main_menu_controls(Scene&) {}

}  // namespace tp::scenes
