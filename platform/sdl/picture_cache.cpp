// Finding the picture files and decoding them into textures on demand.
#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace tp::sdl {

namespace {

// True when no pixel lets anything behind it show through.
bool fully_opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = 0;
      std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
      if ((p & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// The PNG signature and an IHDR chunk first, as every PNG starts; sizes from the header.
bool read_png_header(const std::filesystem::path& file, int& width, int& height) {
  std::array<unsigned char, 24> h{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), h.begin())) return false;
  if (!std::equal(h.begin() + 12, h.begin() + 16, "IHDR")) return false;
  auto be32 = [&](int at) {
    return static_cast<int>((std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
                            (std::uint32_t{h[at + 2]} << 8) | std::uint32_t{h[at + 3]});
  };
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const std::filesystem::path& folder) : renderer_(renderer) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw std::runtime_error("no pictures folder at " + folder.string());
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // a stable order makes the first failure reproducible

  for (const auto& file : files) {
    std::string id = fs::relative(file, folder).replace_extension().generic_string();
    Entry e{file, {}, false};
    if (!read_png_header(file, e.picture.width, e.picture.height)) {
      SDL_SetError("not a PNG file");
      throw SdlError("picture " + id + " (" + file.string() + ") does not load");
    }
    pictures_.emplace(std::move(id), std::move(e));
  }
}

const Picture* PictureCache::find(std::string_view id) const {
  auto it = pictures_.find(id);
  if (it == pictures_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.tried) {
    e.tried = true;
    SurfacePtr surface(IMG_Load(e.file.string().c_str()));
    if (surface) e.picture.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (e.picture.texture) {
      SDL_SetTextureBlendMode(e.picture.texture.get(), SDL_BLENDMODE_BLEND);
      e.picture.width = surface->w;
      e.picture.height = surface->h;
      e.picture.opaque = fully_opaque(surface.get());
    } else {
      std::fprintf(stderr, "trainpuzzle: picture %s (%s) does not load: %s\n", it->first.c_str(),
                   e.file.string().c_str(), SDL_GetError());
    }
  }
  return e.picture.texture ? &e.picture : nullptr;
}

}  // namespace tp::sdl
