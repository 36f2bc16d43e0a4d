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

// The icon's picture at 1024 pixels: on its rounded badge (a desktop's or browser's
// icon), or filled to the square's edges for a platform that rounds or masks it itself
// (iOS), or filled and drawn smaller, inside the middle circle that any mask keeps
// (Android's maskable icon).
enum class IconShape { Badge, Square, Maskable };
Canvas iconArt(IconShape shape);

}  // namespace assetgen
