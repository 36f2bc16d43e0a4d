// The intro scene. The iOS notice is part of the scene on every system: elsewhere the
// controller leaves on its first frame, and the loading panel, drawn after the notice,
// covers it until the title scene replaces everything.
#include "scenes/intro_scene.h"

#include <optional>

#include "platform/engine/visuals.h"
#include "platform/services/services.h"
#include "scenes/loading_panel.h"
#include "scenes/scene_list.h"
#include "scenes/script_folder.h"
#include "startup/intro_controller.h"
#include "startup/localized_text.h"
#include "startup/understand_button.h"

namespace tp::scenes {
namespace {

// Builds a text object that carries both languages: the wording goes only to `LocalizedText`, and
// `Text` gets just its size and font. The strings are moved into the closure but copied out of it,
// so the setup can run more than once and still find them.
ObjectDef label(std::string name, std::string text_j, std::string text_e, float font_size, Vec2 size,
                std::optional<Color> color = std::nullopt) {
  return ObjectDef(std::move(name))
      .add<Text>([font_size, size, color](Text& t) {
        t.font_size = font_size;
        t.size = size;
        // Without a colour the `Text` keeps its own default, as the notice's text does.
        if (color) t.color = *color;
      })
      .add<LocalizedText>([j = std::move(text_j), e = std::move(text_e)](LocalizedText& l) {
        l.text_j = j;
        l.text_e = e;
      });
}

// Shares `kFullCover` with the loading panel's field, so that panel hides the whole picture once
// shown.
ObjectDef full_screen_image(std::string name, std::string picture) {
  return ObjectDef(std::move(name)).add<Image>([picture = std::move(picture)](Image& i) {
    i.picture = picture;
    i.size = kFullCover;
  });
}

// The heights have to fit together: the text box spans y -100 to 220 (60 ± 160) and the button's
// touch area -255 to -125 (-190 ± 65), which leaves 25 units between them inside a panel that ends
// at -300.
ObjectDef notice() {
  ObjectDef button = ObjectDef("UnderstandBtn")
                         .at({0, -190, 0})
                         .add<UnderstandButton>()
                         .add<Image>([](Image& i) {
                           i.picture = "ui/button";
                           i.size = {320, 112};
                         })
                         .with([](GameObject& o) {
                           // Needs `UnderstandButton` to be on the object already, so this step
                           // follows its `add`. The tap handler outlives this setup, so it holds a
                           // reference and tests it at each tap.
                           auto ref = o.get_ref<UnderstandButton>();
                           auto& b = o.get_or_add<Button>();
                           b.size = {320, 130};  // a fingertip's height over the picture
                           b.on_tap = [ref] {
                             if (ref) ref->on_tap();
                           };
                         })
                         .child(ObjectDef("Label").add<Text>([](Text& t) {
                           // The same word serves both languages, so this label has no
                           // `LocalizedText`.
                           t.text = "OK";
                           t.font_size = 56;
                           t.size = {300, 100};
                         }));
  return ObjectDef("iOSNotice")
      .add<Image>([](Image& i) {
        i.picture = "ui/ios_notice_panel";
        i.size = {900, 600};
      })
      .child(label("NoticeText",
                   "あそんでくれてありがとう！<br>このゲームは広告を表示するため、<br>"
                   "インターネットへの接続が必要です。",
                   "Thanks for playing!<br>This game shows ads, so it needs<br>"
                   "an internet connection.",
                   44, {820, 320})
                 .at({0, 60, 0}))
      .child(std::move(button));
}

}  // namespace

SceneDef build_intro_scene(Services& services) {
  const bool force_test = services.settings.get_bool("ForceTest", false);
  SceneDef def;
  def.name = kIntroScene;
  def.roots.push_back(script_folder());
  // Children are drawn in order: the background must come first or it would cover the notice.
  def.roots.push_back(ObjectDef("Canvas")
                          .add<Canvas>()
                          .child(full_screen_image("IntroBG", "ui/intro_bg"))
                          .child(notice())
                          // The panel's tap-less control swallows taps meant for the
                          // notice button beneath while the title scene loads.
                          .child(loading_panel()));
  // The flag is captured by value, so this setup does not depend on `services` when it runs.
  def.roots.push_back(ObjectDef("intro_controller").add<IntroController>([force_test](IntroController& c) {
    c.ForceTest = force_test;
  }));
  return def;
}

}  // namespace tp::scenes
