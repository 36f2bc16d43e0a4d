// Every picture of the game as a texture, loaded once at start-up from the pictures
// folder ("pictures/trains/c0_t0_e0.png" is the asset id "trains/c0_t0_e0"). A file that
// does not load stops the start with its name, so a broken asset is found at once
// rather than as a hole in some later scene.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/sdl/handles.h"

namespace tp::sdl {

struct Picture {
  TexturePtr texture;
  int width = 0;
  int height = 0;
};

class PictureCache {
 public:
  // Loads every .png under `folder`, throws SdlError naming the first that fails.
  PictureCache(SDL_Renderer* renderer, const std::filesystem::path& folder);

  const Picture* find(std::string_view id) const;
  std::size_t size() const { return pictures_.size(); }

 private:
  std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace tp::sdl
