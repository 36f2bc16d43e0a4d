// Loading the picture folder into textures.
#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace tp::sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw std::runtime_error("no pictures folder at " + folder.string());
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // a stable order makes the first failure reproducible

  for (const auto& file : files) {
    std::string id = fs::relative(file, folder).replace_extension().generic_string();
    SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (!surface) throw SdlError("picture " + id + " (" + file.string() + ") does not load");
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) throw SdlError("picture " + id + " does not fit in a texture");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Picture p{std::move(texture), surface->w, surface->h};
    pictures_.emplace(std::move(id), std::move(p));
  }
}

const Picture* PictureCache::find(std::string_view id) const {
  auto it = pictures_.find(id);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace tp::sdl
