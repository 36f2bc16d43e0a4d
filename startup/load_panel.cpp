// The loading panel and the start of a scene change.
#include "startup/load_panel.h"

#include "platform/engine/scene.h"

namespace tp {

ObjectRef find_load_panel(const Scene& scene) {
  ObjectRef canvas = scene.find("Canvas");
  return canvas ? canvas->find_child("LoadPanel") : ObjectRef{};
}

// Removing the asker at once is what keeps a second tap from starting a second load:
// its tap handlers and routines end with it.
std::shared_ptr<SceneLoad> begin_scene_change(Scene& scene, const std::string& scene_name, ObjectRef panel,
                                              ObjectRef asker) {
  auto load = scene.load_scene_async(scene_name);
  if (panel) panel->set_active(true);
  scene.remove(asker);
  return load;
}

}  // namespace tp
