// Interface pictures.
#include "ui.h"

namespace assetgen {

std::vector<std::pair<std::string, Canvas>> interfacePictures() { return {}; }

}  // namespace assetgen
