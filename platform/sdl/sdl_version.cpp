// The SDL version the windowed game was built against, for its start-up line.
#include <SDL.h>

#include <string>

namespace tp::sdl {

std::string compiled_version() {
  SDL_version v;
  SDL_VERSION(&v);
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace tp::sdl
