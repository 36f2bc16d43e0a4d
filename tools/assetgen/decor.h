// Decoration pictures: the bunting and flower bed of the background panels, the plates
// behind the status labels, the title's sparkle and the compass of the heading display.
// The passing trains need none of their own: they reuse the catalogue's train icons.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Every decoration picture with its id under the pictures folder (e.g. "ui/bunting_j").
std::vector<std::pair<std::string, Canvas>> decorPictures();

}  // namespace assetgen
