// The pictures of play from the keys: the cursor around a car of the board and the parts of
// the focus ring drawn around a control (its sides and round corners, stretched to fit).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

std::vector<std::pair<std::string, Canvas>> keyPictures();

}  // namespace assetgen
