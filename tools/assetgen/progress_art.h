// Pictures of the main menu's progress section: the stage buttons in their three states,
// the lock toggle, the stage rail behind the buttons, and the reset confirmation's panel
// and red button.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

std::vector<std::pair<std::string, Canvas>> progressPictures();

}  // namespace assetgen
