// Pictures of the menus and pop-ups: the round buttons of the top bar, the menu and
// how-to panels, the menu's entry buttons, the close mark and the notice panel.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

std::vector<std::pair<std::string, Canvas>> menuPictures();

}  // namespace assetgen
