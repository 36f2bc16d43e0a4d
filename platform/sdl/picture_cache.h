// Every picture of the game, found at start-up in the pictures folder
// ("pictures/trains/c0_t0_e0.png" is the asset id "trains/c0_t0_e0") and decoded into a
// texture the first time it is drawn. Decoding all of them at once would hold the first
// frame back by several full-screen backgrounds the intro never shows, and so would
// reading them: the start lists the names only. Each file's structure (chunks and their
// CRCs) is checked when it is first drawn, and every other file's once the first frame
// is up (check_some, a few a frame), so a file that is not a picture, is cut short or damaged still stops
// the game with its name. Whether a picture is opaque, and its opaque core, come from the
// chunk the asset generator writes them in; any other PNG is judged on its pixels.
#pragma once

#include <SDL.h>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
  // Lists every .png under `folder` (reading none of them).
  PictureCache(SDL_Renderer* renderer, const std::filesystem::path& folder);

  // The picture as a texture, checked and decoded on the first call; null when there is
  // no such id or its file does not decode (said once on stderr). Throws SdlError naming
  // a file that is not a whole PNG.
  const Picture* find(std::string_view id) const;
  // Checks every file not drawn yet; throws SdlError naming the first (by id) that is
  // not a whole PNG, as find() would.
  void check_all() const {
    while (!check_some(pictures_.size())) {}
  }
  // The same for at most `count` more of them, in the same order; true once all are checked.
  bool check_some(std::size_t count) const;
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
    bool checked = false;
  };
  // The file's bytes, its structure checked and its opacity facts kept (`has_opacity`
  // says whether it held them). Throws SdlError.
  std::vector<unsigned char> read_checked(const std::string& id, Entry& e, bool& has_opacity) const;
  SDL_Renderer* renderer_;
  mutable std::size_t checked_upto_ = 0;  // check_some() has gone through this many entries
  // Decoding on demand is a cache fill, not a change anyone can see through find().
  mutable std::map<std::string, Entry, std::less<>> pictures_;
};

}  // namespace tp::sdl
