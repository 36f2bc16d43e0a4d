// Scene changes and the frame.
#include "platform/engine/engine.h"

namespace tp {

Engine::Engine(EngineServices services, SceneRegistry registry)
    : services_(services), registry_(std::move(registry)), scene_(std::move(services)) {
  scene_.set_scene_loader([this](const std::string& name) { return request_load(name); });
}

Engine::~Engine() {
  scene_.clear();
  scene_unloaded();
}

void Engine::scene_unloaded() {
  for (FrameService& service : services_.frame_services) service.scene_unloaded();
}

bool Engine::start(const std::string& scene_name) {
  if (!registry_.find(scene_name)) return false;
  switch_to(scene_name);
  return true;
}

std::shared_ptr<SceneLoad> Engine::request_load(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  if (!registry_.find(name)) {
    services_.events.log("scene not found: " + name);
    return load;  // never done
  }
  pending_ = load;  // a later request replaces an earlier one that has not finished
  return load;
}

void Engine::switch_to(const std::string& name) {
  const SceneBuilder* builder = registry_.find(name);
  const SceneDef def = (*builder)(services_.game);
  scene_.clear();
  scene_unloaded();
  scene_.load(def);
  services_.events.emit(EventKind::Scene, def.name);
}

void Engine::run_frame(double delta_seconds, const PointerState& pointer, ScreenSize screen) {
  if (pending_) {
    if (pending_->done) {
      const std::string name = pending_->name;
      pending_.reset();
      switch_to(name);
    } else {
      pending_->done = true;  // the background load finishes during this frame
    }
  }
  // The services answer at the start of a frame, on this thread, before the components,
  // and before the pointer is read, so an ad drawn now already takes this frame's press.
  for (FrameService& service : services_.frame_services) service.pump(overlay_);
  scene_.set_input(pointer, screen);
  scene_.run_frame(delta_seconds);
}

}  // namespace tp
