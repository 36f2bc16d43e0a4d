// The panel of the notices about the game itself (progress not saved, a page that did not open).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

std::vector<std::pair<std::string, Canvas>> noticePictures();

}  // namespace assetgen
