// The title scene's menu controls, along the top right like the main scene's.
#include "scenes/title_menus.h"

#include "menus/popup_pair_button.h"
#include "menus/settings_button.h"
#include "platform/engine/scene.h"
#include "scenes/howto_page.h"
#include "scenes/menu_panels.h"
#include "scenes/popup_parts.h"

namespace tp::scenes {

namespace {
// Sets two buttons in one row and gives each the template it opens: the how-to button holds its
// page in both languages, the settings button a single menu panel. A tap goes to the component on
// the same object. The settings button also needs the pop-up canvas, which is a separate root, so
// wire_title_menu_controls looks both up by name once the scene's objects exist.
constexpr float kBarY = 462;
}  // namespace

ObjectDef title_menu_controls() {
  return ObjectDef("Menus")
      .child(ObjectDef("howto_btn")
                 .at({720, kBarY, 0})
                 .add<Image>([](Image& i) {
                   i.picture = "ui/howto_btn";
                   i.size = {120, 120};
                 })
                 .add<AudioSource>()
                 .add<PopupPairButton>([](PopupPairButton& b) {
                   b.se = "pachin";
                   b.SP_pop_j = howto_page(true);
                   b.SP_pop_e = howto_page(false);
                 })
                 .with(tap_calls(&PopupPairButton::on_tap)))
      .child(ObjectDef("SET_btn")
                 .at({860, kBarY, 0})
                 .scaled({0.48f, 0.48f, 0})
                 .add<Image>([](Image& i) {
                   i.picture = "ui/settings_btn";
                   // Scaled by 0.48 this comes to 120 by 120, the size of the how-to button beside
                   // it.
                   i.size = {250, 250};
                 })
                 .add<TitleSettingsButton>([](TitleSettingsButton& m) { m.panelMenu = title_menu_panel(); })
                 .with(tap_calls(&TitleSettingsButton::show_menu)));
}

ObjectDef title_popup_canvas() {
  return ObjectDef("Canvas_PopUp").add<Canvas>([](Canvas& c) { c.sort_order = 10; });
}

void wire_title_menu_controls(Scene& scene) {
  if (auto* button = scene.find_any("SET_btn")->get<TitleSettingsButton>())
    button->canvas_PopUp = scene.find_any("Canvas_PopUp");
}

}  // namespace tp::scenes
