// Interface pictures: backgrounds, plates, panels and marks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Every interface picture with its id under the pictures folder (e.g. "ui/white").
std::vector<std::pair<std::string, Canvas>> interfacePictures();

}  // namespace assetgen
