// Every scene the game can load, by name: the intro scene, "TitleScene", "MainScene",
// and "PicturePuzzleScene", which the launch flow never loads (start in it with --scene).
#pragma once

#include "platform/engine/engine.h"

namespace tp::scenes {

// The name of the first scene of the build.
inline constexpr const char* kIntroScene = "IntroScene";

SceneRegistry all_scenes();

}  // namespace tp::scenes
