// A whole game for the launch tests: the real scenes with the shipped settings; the
// main scene can be swapped for a stand-in that only records that it was built.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/view.h"
#include "scenes/scene_list.h"
#include "test_world.h"

namespace tp::test {

struct LaunchGame : TestServices {
  explicit LaunchGame(RuntimePlatform platform, std::string language = "en") {
    settings = Settings::from_json(*assets.read_text("settings.json"), "settings.json");
    device.set_platform(platform);
    device.set_language(std::move(language));
  }

  void start(bool real_main_scene = false) {
    SceneRegistry registry = scenes::all_scenes();
    if (!real_main_scene)
      registry.add("MainScene", [this](Services&) {
        ++main_builds;
        SceneDef def;
        def.name = "MainScene";
        def.roots.push_back(ObjectDef("GameController"));
        return def;
      });
    engine = std::make_unique<Engine>(services, std::move(registry));
    engine->start(scenes::kIntroScene);
  }
  void frame(PointerState p = {}) { engine->run_frame(1.0 / 60, p, {1920, 1080}); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A press and a release over the active object of that name; false if it is not there.
  bool tap(std::string_view name) {
    ObjectRef o = scene().find(name);
    if (!o) return false;
    const Vec2 at = screen_position(scene(), *o);
    frame({at, true, true, false});
    frame({at, false, false, true});
    return true;
  }
  Scene& scene() { return engine->scene(); }
  const std::string& scene_name() { return engine->scene().name(); }
  bool load_panel_shown() {
    ObjectRef canvas = scene().find("Canvas");
    ObjectRef panel = canvas ? canvas->find_child("LoadPanel") : ObjectRef{};
    return panel && panel->active_in_hierarchy();
  }
  // What a restart would read, or -1 when the key was never saved.
  int saved_kidou() const {
    auto it = prefs.saved().find("kidou");
    return it == prefs.saved().end() ? -1 : std::get<int>(it->second);
  }

  std::unique_ptr<Engine> engine;
  int main_builds = 0;
};

}  // namespace tp::test
