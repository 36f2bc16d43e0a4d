// Finding the picture files and decoding them into textures on demand.
#include "platform/sdl/picture_cache.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "platform/sdl/png_file.h"

namespace tp::sdl {

namespace {

// True when every pixel's alpha in `s` is 255.
bool alpha_all_set(SDL_Surface* s) {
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

// True when no pixel lets anything behind it show through. NOTE: a picture without an
// alpha channel can still have see-through pixels: a palette or RGB PNG with a colour
// key (tRNS) decodes to a keyed surface, or to a palette whose entries carry alpha.
// Those are judged on the pixels the texture will get, keyed ones made transparent.
bool fully_opaque(SDL_Surface* s) {
  const SDL_Palette* palette = s->format->palette;
  bool palette_alpha = false;
  for (int i = 0; palette && i < palette->ncolors; ++i) palette_alpha = palette_alpha || palette->colors[i].a != 255;
  if (!SDL_HasColorKey(s) && !palette_alpha) return s->format->Amask == 0 || alpha_all_set(s);
  SurfacePtr as_rgba(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  return as_rgba && alpha_all_set(as_rgba.get());
}

// The colour of pixel (x, y) of a 32-bit surface.
Uint32 pixel_at(const SDL_Surface* s, int x, int y) {
  Uint32 p = 0;
  std::memcpy(&p, static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4, 4);
  return p;
}

// What the painter needs to skip hidden work: a large opaque rectangle, grown from the
// middle row's opaque run around the centre, up and down while whole rows of it stay
// opaque. Only 32-bit surfaces with alpha (the others are opaque or small).
void find_core(SDL_Surface* s, Picture& p) {
  if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 1 || s->h < 1) return;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  const Uint32 a = s->format->Amask;
  auto solid = [&](int x, int y) { return (pixel_at(s, x, y) & a) == a; };
  const int cx = s->w / 2, cy = s->h / 2;
  if (solid(cx, cy)) {
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && solid(x0 - 1, cy)) --x0;
    while (x1 < s->w && solid(x1, cy)) ++x1;
    auto row_solid = [&](int y) {
      for (int x = x0; x < x1; ++x)
        if (!solid(x, y)) return false;
      return true;
    };
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && row_solid(y0 - 1)) --y0;
    while (y1 < s->h && row_solid(y1)) ++y1;
    p.opaque_core = {x0, y0, x1 - x0, y1 - y0};
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The whole file in one read (the size is known from its directory entry).
bool read_whole(const std::filesystem::path& file, std::vector<unsigned char>& bytes) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  bytes.resize(ec ? 0 : size);
  bool ok = !ec && std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
  // A file that grew since its size was read is read to its end the slow way.
  for (int c; ok && (c = std::fgetc(in)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
  ok = ok && !std::ferror(in);
  std::fclose(in);
  return ok;
}

// What a PNG file's chunks tell before its pixels are decoded: its size, and the opacity
// facts the asset generator writes (chunk "opCr": 1 byte, every pixel opaque; then the
// opaque core's x, y, width and height, 4 bytes each, big-endian), read only from an
// 8-bit RGBA file, whose pixels they were found on.
struct PngFacts {
  int width = 0;
  int height = 0;
  bool rgba8 = false;
  bool has_opacity = false;
  bool opaque = false;
  SDL_Rect core{0, 0, 0, 0};
};

// Checks a PNG file's whole structure without decoding it: the signature, IHDR first, every
// chunk whole with its CRC right, and IEND at the end. This finds a torn or damaged file
// by name for a fraction of what decoding every picture would cost.
// Returns "" and the facts, or what is wrong.
std::string check_png(const std::vector<unsigned char>& bytes, PngFacts& facts) {
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
    return "not a PNG file";
  std::size_t at = kSignature.size();
  for (bool first = true;; first = false) {
    if (bytes.size() - at < 12) return "cut short";
    const std::uint32_t length = be32(&bytes[at]);
    if (length > bytes.size() - at - 12) return "cut short";
    const unsigned char* type = &bytes[at + 4];
    const unsigned char* data = type + 4;
    if (crc32(0, type, length + 4) != be32(data + length))
      return "damaged (chunk " + std::string(type, type + 4) + " fails its check)";
    if (first) {
      if (!std::equal(type, type + 4, "IHDR") || length < 13) return "not a PNG file (no IHDR first)";
      facts.width = static_cast<int>(be32(data));
      facts.height = static_cast<int>(be32(data + 4));
      if (facts.width <= 0 || facts.height <= 0) return "not a PNG file (bad size)";
      facts.rgba8 = data[8] == 8 && data[9] == 6;
    }
    if (std::equal(type, type + 4, "opCr") && length == 17 && facts.rgba8) {
      const SDL_Rect core{static_cast<int>(be32(data + 1)), static_cast<int>(be32(data + 5)),
                          static_cast<int>(be32(data + 9)), static_cast<int>(be32(data + 13))};
      const bool inside = core.x >= 0 && core.y >= 0 && core.w >= 0 && core.h >= 0 && core.x + core.w <= facts.width &&
                          core.y + core.h <= facts.height;
      if (inside) {
        facts.has_opacity = true;
        facts.opaque = data[0] == 1;
        facts.core = core;
      }
    }
    if (std::equal(type, type + 4, "IEND")) return {};
    at += 12 + length;
  }
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const std::filesystem::path& folder) : renderer_(renderer) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw std::runtime_error("no pictures folder at " + folder.string());
  // Only the names: the files are read when first drawn, and the rest after the first
  // frame (check_all), so the start reads only what its first frame shows.
  const std::size_t prefix = (folder / "").native().size();
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    // The id is the path below the folder; every listed path starts with the folder's own.
    std::string id = fs::path(entry.path().native().substr(prefix)).replace_extension().generic_string();
    pictures_.emplace(std::move(id), Entry{entry.path(), {}, false, false});
  }
}

std::vector<unsigned char> PictureCache::read_checked(const std::string& id, Entry& e, bool& has_opacity) const {
  std::vector<unsigned char> bytes;
  PngFacts facts;
  const std::string why = read_whole(e.file, bytes) ? check_png(bytes, facts) : "cannot be read";
  if (!why.empty()) {
    SDL_SetError("%s", why.c_str());
    throw SdlError("picture " + id + " (" + e.file.string() + ") does not load");
  }
  e.checked = true;
  has_opacity = facts.has_opacity;
  e.picture.opaque = facts.opaque;
  e.picture.opaque_core = facts.core;
  return bytes;
}

bool PictureCache::check_some(std::size_t count) const {
  // In the map's order (by id), so the first broken file named is the same on every run.
  bool has_opacity = false;
  auto it = std::next(pictures_.begin(), static_cast<std::ptrdiff_t>(checked_upto_));
  for (; it != pictures_.end() && count > 0; ++it, ++checked_upto_) {
    if (it->second.checked) continue;
    read_checked(it->first, it->second, has_opacity);
    --count;
  }
  return it == pictures_.end();
}

const Picture* PictureCache::find(std::string_view id) const {
  auto it = pictures_.find(id);
  if (it == pictures_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.tried) {
    e.tried = true;
    bool has_opacity = false;
    const std::vector<unsigned char> bytes = read_checked(it->first, e, has_opacity);
    SurfacePtr surface(load_png(bytes));
    if (surface) e.picture.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (e.picture.texture) {
      SDL_SetTextureBlendMode(e.picture.texture.get(), SDL_BLENDMODE_BLEND);
      e.picture.width = surface->w;
      e.picture.height = surface->h;
      // The asset generator's pictures say it in a chunk; any other is judged on its pixels.
      if (!has_opacity) {
        e.picture.opaque = fully_opaque(surface.get());
        find_core(surface.get(), e.picture);
      }
    } else {
      std::fprintf(stderr, "trainpuzzle: picture %s (%s) does not load: %s\n", it->first.c_str(),
                   e.file.string().c_str(), SDL_GetError());
    }
  }
  return e.picture.texture ? &e.picture : nullptr;
}

}  // namespace tp::sdl
