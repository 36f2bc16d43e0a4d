// Every picture of the game, found at start-up in the pictures folder
// ("pictures/trains/c0_t0_e0.png" is the asset id "trains/c0_t0_e0") and decoded into a
// texture the first time it is drawn. Decoding all of them at once would hold the first
// frame back by several full-screen backgrounds the intro never shows. The start still
// checks every file's structure (chunks and their CRCs), so a file that is not a picture,
// is cut short or damaged stops it with its name.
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
  bool opaque = false;  // every pixel fully opaque: drawn without blending when not faded
  // A rectangle of fully opaque pixels (picture pixels from the top left; empty when
  // there is none): a panel with rounded corners hides whatever is drawn under its middle.
  SDL_Rect opaque_core{0, 0, 0, 0};
};

class PictureCache {
 public:
  // Lists every .png under `folder`; throws SdlError naming the first that is not a whole PNG.
  PictureCache(SDL_Renderer* renderer, const std::filesystem::path& folder);

  // The picture as a texture, decoded on the first call; null when there is no such id
  // or its file does not decode (said once on stderr).
  const Picture* find(std::string_view id) const;
  std::size_t size() const { return pictures_.size(); }
  // True once find() has tried to decode the picture.
  bool decoded(std::string_view id) const {
    const auto it = pictures_.find(id);
    return it != pictures_.end() && it->second.tried;
  }

 private:
  struct Entry {
    std::filesystem::path file;
    Picture picture;
    bool tried = false;
  };
  SDL_Renderer* renderer_;
  // Decoding on demand is a cache fill, not a change anyone can see through find().
  mutable std::map<std::string, Entry, std::less<>> pictures_;
};

}  // namespace tp::sdl
