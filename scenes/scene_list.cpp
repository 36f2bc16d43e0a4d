// Every scene the game can load, by name.
#include "scenes/scene_list.h"

namespace tp::scenes {

SceneRegistry all_scenes() {
  SceneRegistry registry;
  return registry;
}

}  // namespace tp::scenes
