// The whole command line of trainpuzzle: --help, the headless runner or the window.
// The game's executable calls it with nothing added; the scenario tests' copy adds its
// test scenes.
#pragma once

#include <functional>

#include "platform/engine/engine.h"

namespace tp::app {

int app_main(int argc, char** argv, std::function<void(SceneRegistry&)> add_scenes = {});

}  // namespace tp::app
