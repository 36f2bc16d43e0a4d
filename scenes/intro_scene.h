// The intro scene, the first scene of the build: the launch check and, for iOS, the
// notice that waits for its button.
#pragma once

#include "platform/engine/engine.h"

namespace tp::scenes {

SceneDef build_intro_scene(Services& services);

}  // namespace tp::scenes
