// Finding the loading panel.
#include "startup/load_panel.h"

#include "platform/scene.h"

namespace tp {

ObjectRef find_load_panel(const Scene& scene) {
  ObjectRef canvas = scene.find("Canvas");
  return canvas ? canvas->find_child("LoadPanel") : ObjectRef{};
}

}  // namespace tp
