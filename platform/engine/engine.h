// The engine: the scene, the scenes it can load by name, and one fixed frame at a time.
// Backends (headless runner, SDL window) own an Engine and call run_frame() with the
// pointer state and screen size of that frame; then they draw build_draw_list().
//
// A scene load asked for in frame N reports done from frame N + 1 on (routines poll it
// once per frame), and the new scene replaces the old one at the start of frame N + 2:
// every object of the old scene is removed, only the services beneath survive.
//
// The engine names no service of the game: it pumps the frame services it was given, in
// their order, at the start of every frame, and tells them when a scene's objects are gone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_services.h"
#include "platform/engine/frame_service.h"
#include "platform/engine/object_def.h"
#include "platform/engine/scene.h"

namespace tp {

using SceneBuilder = std::function<SceneDef(Services&)>;

class SceneRegistry {
 public:
  void add(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }
  const SceneBuilder* find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : builders_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, SceneBuilder, std::less<>> builders_;
};

class Engine {
 public:
  Engine(EngineServices services, SceneRegistry registry);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Loads a scene at once (the first scene of a run). False for an unknown name.
  bool start(const std::string& scene_name);
  // Runs one frame of `delta_seconds` with this frame's pointer and screen.
  void run_frame(double delta_seconds, const PointerState& pointer, ScreenSize screen);

  Scene& scene() { return scene_; }
  const Scene& scene() const { return scene_; }
  Services& services() { return services_.game; }
  const SceneRegistry& registry() const { return registry_; }
  bool loading() const { return pending_ != nullptr; }

 private:
  std::shared_ptr<SceneLoad> request_load(const std::string& name);
  void switch_to(const std::string& name);

  void scene_unloaded();

  EngineServices services_;
  SceneRegistry registry_;
  Scene scene_;
  SceneOverlay overlay_{scene_};
  std::shared_ptr<SceneLoad> pending_;
};

}  // namespace tp
