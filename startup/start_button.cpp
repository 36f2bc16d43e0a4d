// The start button.
#include "startup/start_button.h"

#include "platform/engine/visuals.h"
#include "platform/services/services.h"
#include "startup/launch_keys.h"
#include "startup/load_panel.h"
#include "startup/scene_language.h"

namespace tp {

void StartButton::on_create() { LoadPanel = find_load_panel(scene()); }

void StartButton::on_first_frame() {
  if (ForceTest1) reset_launch_keys();

  auto localization = scene().find_component<SceneLanguage>("_ScriptFolder");
  const std::string& picture = localization && localization->japanese() ? Sprite_Change_j : Sprite_Change_e;
  if (auto* image = object().get<Image>())
    image->picture = picture;
  else if (auto* sprite = object().get<SpriteRenderer>())
    sprite->picture = picture;

  // Bound to the button: it stops when the button is removed at the tap.
  scene().tweens().move_local(self(), kBobTo, kBobSeconds).yoyo_forever();
}

void StartButton::reset_launch_keys() {
  SaveFile& save = services().save;
  PrefsStore& prefs = services().prefs;
  save.set_int(launch_keys::kHeartCount, 0);
  save.set_int(launch_keys::kStartCount, 0);
  prefs.set_int(launch_keys::kLaunched, 0);
  prefs.save();
  prefs.set_int(launch_keys::kSavedHeart, 0);
  prefs.save();
  today = Date{2017, 11, 4};
  save.set_date(launch_keys::kLastStartDay, today);
  prefs.set_string(launch_keys::kTodayTicks, std::to_string(today.ticks()));
  // The store keeps nothing on quit by itself; without this the date would be lost.
  prefs.save();
  save.set_bool(launch_keys::kEasyDone, false);
}

void StartButton::on_tap() {
  if (async) return;  // the button is already on its way out
  if (ObjectRef title = scene().find_with_tag("title_moji")) scene().remove(title);
  if (ObjectRef bg = scene().find("BG")) scene().remove(bg);
  start_routine(load_scene("MainScene"));
}

Routine StartButton::load_scene(std::string sceneName) {
  async = begin_scene_change(scene(), sceneName, LoadPanel, self());
  while (!async->done) co_await next_frame();
}

void StartButton::inspect(Inspector& in) {
  in.field("Sprite_Change_j", Sprite_Change_j);
  in.field("Sprite_Change_e", Sprite_Change_e);
  in.field("ForceTest1", ForceTest1);
  in.field("LoadPanel", LoadPanel);
  in.method("onClickAct", [this] { on_tap(); });
}

}  // namespace tp
