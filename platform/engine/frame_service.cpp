// The overlay over one scene.
#include "platform/engine/frame_service.h"

#include "platform/engine/scene.h"

namespace tp {

ScreenSize SceneOverlay::screen() const { return scene_.screen(); }

ObjectRef SceneOverlay::show(const ObjectDef& def) { return scene_.instantiate(def); }

void SceneOverlay::hide(ObjectRef view) {
  if (view) scene_.remove(view);
}

}  // namespace tp
