// Pictures of the network alert, the tap train and its heart.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

std::vector<std::pair<std::string, Canvas>> startdayPictures();

}  // namespace assetgen
