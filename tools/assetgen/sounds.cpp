// Sound effects.
#include "sounds.h"

namespace assetgen {

std::vector<std::pair<std::string, std::vector<float>>> soundEffects() { return {}; }

}  // namespace assetgen
