// The loading panel each launch scene holds (the child "LoadPanel" of "Canvas") and the
// scene change it covers. The panel is inactive until a change starts, so it is looked
// up with inactive children.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/object_ref.h"

namespace tp {

class Scene;
struct SceneLoad;

ObjectRef find_load_panel(const Scene& scene);

// Starts loading `scene_name` in the background, shows `panel` over the old scene and
// removes `asker`, the object whose component asked. The caller's routine then waits
// for the returned load and ends with `asker`; the engine finishes the load.
std::shared_ptr<SceneLoad> begin_scene_change(Scene& scene, const std::string& scene_name, ObjectRef panel,
                                              ObjectRef asker);

}  // namespace tp
