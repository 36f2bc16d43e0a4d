// The title scene and its two template pairs. The title graphic stands in the upper
// half; the start button starts a little above the low end of its bob so that it moves.
#include "scenes/title_scene.h"

#include "platform/engine/visuals.h"
#include "platform/services/services.h"
#include "scenes/decor_layout.h"
#include "scenes/loading_panel.h"
#include "scenes/script_folder.h"
#include "scenes/title_menus.h"
#include "startup/start_button.h"
#include "startup/title_controller.h"

namespace tp::scenes {
namespace {

// Describes the title scene as data: root objects first, then wiring steps that join them by name.
// The title plate and the start button are not among the roots; they are made as templates, one
// per language, and handed to TitleController together with the canvas. The background, the menu
// controls and the loading panel share that canvas, while pop-ups get their own. The ForceTest1
// setting is read once and passed down into both start buttons.
constexpr Vec3 kTitlePlace{0, 220, 0};
constexpr Vec3 kStartBtnPlace{0, -110, 3000};

Template title_name(const char* name, const char* title) {
  return make_template(ObjectDef(name)
                           .tagged("title_moji")
                           .at(kTitlePlace)
                           .add<Image>([](Image& i) {
                             i.picture = "ui/title_plate";
                             i.size = {1200, 360};
                           })
                           .child(ObjectDef("TitleText").at({0, 10, 0}).add<Text>([title](Text& t) {
                             // The setup captures the pointer, not the characters, so the string
                             // must outlive the template; the callers pass literals.
                             t.text = title;
                             t.font_size = 120;
                             t.size = {900, 180};
                           })));
}

// Each member of the pair carries its own plate from the start, so that the frame that
// copies it in draws it whole; the button's first frame then sets the same picture by
// the device language.
Template start_btn(const char* name, const char* plate, const char* label, bool force_test1) {
  return make_template(ObjectDef(name)
                           .at(kStartBtnPlace)
                           .add<StartButton>([force_test1](StartButton& s) {
                             s.Sprite_Change_j = "ui/start_btn_j";
                             s.Sprite_Change_e = "ui/start_btn_e";
                             // Both language versions get the same switch, so a test start does
                             // not depend on the device language.
                             s.ForceTest1 = force_test1;
                           })
                           .add<Image>([plate](Image& i) {
                             i.picture = plate;
                             i.size = {480, 160};
                           })
                           .with([](GameObject& o) {
                             // The tap handler holds a reference it can test, so a tap that comes
                             // after the component is gone does nothing.
                             auto ref = o.get_ref<StartButton>();
                             auto& b = o.get_or_add<Button>();
                             b.size = {480, 160};
                             b.on_tap = [ref] {
                               if (ref) ref->on_tap();
                             };
                           })
                           .child(ObjectDef("Label").add<Text>([label](Text& t) {
                             t.text = label;
                             t.font_size = 72;
                             // Inside the 480 by 160 plate this leaves a margin of 20 on each
                             // side.
                             t.size = {440, 120};
                             t.color = {1, 1, 1, 1};
                           })));
}

}  // namespace

SceneDef build_title_scene(Services& services) {
  const bool force_test1 = services.settings.get_bool("ForceTest1", false);
  SceneDef def;
  def.name = "TitleScene";
  def.roots.push_back(script_folder());
  // find_load_panel searches for this name and then for the child "LoadPanel", so the loading
  // panel has to stay under this object for a scene change to show it.
  def.roots.push_back(ObjectDef("Canvas")
                          .add<Canvas>()
                          .child(with_title_decor(ObjectDef("BG").add<Image>([](Image& i) {
                            i.picture = "ui/title_bg";
                            i.size = kFullCover;
                          })))
                          .child(title_menu_controls())
                          .child(loading_panel()));
  def.roots.push_back(title_popup_canvas());
  // The flag is captured by value because the definition, with this setup in it, outlives the call
  // that read the setting.
  def.roots.push_back(ObjectDef("Title_controller").add<TitleController>([force_test1](TitleController& c) {
    c.title_name_j = title_name("title_name_j", "トレインパズル");
    c.title_name_e = title_name("title_name_e", "Train Puzzle");
    c.start_btn_j = start_btn("start_btn_j", "ui/start_btn_j", "スタート", force_test1);
    c.start_btn_e = start_btn("start_btn_e", "ui/start_btn_e", "START", force_test1);
  }));
  def.wiring.push_back([](Scene& scene) {
    // The controller is defined without a canvas, since that is another root; it can be looked up
    // only when both exist.
    if (auto* c = scene.find_component<TitleController>("Title_controller").get()) c->canvas = scene.find_any("Canvas");
  });
  // Needs "SET_btn", which comes in under "Canvas", and the root "Canvas_PopUp", so both must be
  // among the roots above.
  def.wiring.push_back(wire_title_menu_controls);
  return def;
}

}  // namespace tp::scenes
