// "PicturePuzzleScene": the picture puzzle on its own, the board with its director on
// "PuzzleDirector", the catalogue, a random element selector and "_ScriptFolder".
#pragma once

#include "platform/engine/engine.h"

namespace tp::scenes {

SceneDef build_picture_puzzle_scene(Services& services);

}  // namespace tp::scenes
