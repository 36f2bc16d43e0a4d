// The title scene: the game's name and the bobbing start button in the device language.
#pragma once

#include "platform/engine/engine.h"

namespace tp::scenes {

SceneDef build_title_scene(Services& services);

}  // namespace tp::scenes
