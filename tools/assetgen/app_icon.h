// The game's own icon: the window's icon and the one the desktop's menus show.
#pragma once

#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

// The sizes the icon is drawn at, as desktops look for them (hicolor NxN).
inline constexpr int kIconSizes[] = {256, 128, 64, 48, 32, 16};

// The icon at each of kIconSizes, largest first.
std::vector<std::pair<int, Canvas>> appIcons();

}  // namespace assetgen
