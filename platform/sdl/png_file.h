// PNG files through libpng's simplified interface: pictures decoded into RGBA surfaces
// (palette, grey and colour-keyed files too, their key as alpha), screenshots encoded.
// SDL_image does the same through libpng, but it brings the decoders of six more formats
// the game never reads, and their libraries cost time and memory at every start.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/sdl/handles.h"

namespace tp::sdl {

// The picture in `file` as an RGBA surface, or null with the reason in SDL_GetError().
SurfacePtr load_png(const std::filesystem::path& file);
// The same from a PNG file's bytes already read.
SurfacePtr load_png(const std::vector<unsigned char>& bytes);

// `surface` (RGB24) as the bytes of a PNG file. Throws SdlError.
std::vector<unsigned char> encode_png(SDL_Surface* surface);

}  // namespace tp::sdl
