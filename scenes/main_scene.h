// "MainScene": the puzzle board with its controller, labels, lock marks and pop-up
// canvas, the marks the clear sequence copies in, and the interstitial's object.
#pragma once

#include "platform/engine/engine.h"

namespace tp::scenes {

// Where the board stands, in world units (camera half height 5). Three rows of three
// coupled cars, each 2 x 1 units at resting scale; the train icons to the left.
struct BoardLayout {
  static constexpr float kCarX[3] = {-1.0f, 1.05f, 3.1f};
  static constexpr float kRowY[3] = {1.5f, 0.0f, -1.5f};
  static constexpr float kIconX = -4.6f;
};

SceneDef build_main_scene(Services& services);

}  // namespace tp::scenes
