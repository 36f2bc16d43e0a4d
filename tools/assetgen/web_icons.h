// The web app's icons: the home-screen icons (192, 512 and a maskable 512 whose art
// keeps to the middle circle that any mask leaves), the apple-touch-icon and the favicon.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Each icon with its file name under the web folder ("icon-192", ...).
std::vector<std::pair<std::string, Canvas>> webIcons();

}  // namespace assetgen
