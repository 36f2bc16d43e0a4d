// The board's scene objects, shared by every scene that carries a puzzle: the nine cars
// `piece_01` ... `piece_09` with their colliders, the three train icons `piece_01_0` ...
// `piece_03_0`, the rails under the rows and the sky behind them.
#pragma once

#include <string>

#include "platform/engine/object_def.h"

namespace tp::scenes {

// "piece_01" for index 0 ... "piece_09" for index 8.
std::string car_name(int index);
// Car `place` (0 to 2) of train `train` (0 to 2) on its home place, at resting scale.
ObjectDef board_car(int train, int place);
ObjectDef board_train_icon(int train);
ObjectDef board_rail(int train);
ObjectDef board_background();

}  // namespace tp::scenes
