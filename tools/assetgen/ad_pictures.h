// Pictures of our house ads and the consent form: banner and full-screen ads for our own
// games, the "Ad" badge, the close button, the consent panel and its choice buttons, and
// the test-mode notice.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Every picture with its id under the pictures folder (e.g. "ads/ad_badge").
std::vector<std::pair<std::string, Canvas>> adPictures();

}  // namespace assetgen
