// Decoding and encoding PNG files with libpng.
#include "platform/sdl/png_file.h"

#include <png.h>

namespace tp::sdl {

namespace {

// The rest of a read begun on `image`: the pixels as RGBA.
SurfacePtr finish_read(png_image& image) {
  // RGBA32 is SDL's name for the byte order R, G, B, A on either endianness, the same order libpng
  // writes for this format, so the pixels need no swapping.
  image.format = PNG_FORMAT_RGBA;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                    32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    // Once a read has begun, `image` holds libpng's own state; png_image_finish_read releases it
    // whether it succeeds or fails, so only this exit, before that call, must free it.
    png_image_free(&image);
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
    SDL_SetError("%s", image.message);
    return nullptr;
  }
  return surface;
}

}  // namespace

SurfacePtr load_png(const std::filesystem::path& file) {
  // libpng needs the struct zeroed and its version set before a read begins.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    SDL_SetError("%s", image.message);
    return nullptr;
  }
  return finish_read(image);
}

SurfacePtr load_png(const std::vector<unsigned char>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    SDL_SetError("%s", image.message);
    return nullptr;
  }
  // libpng reads from `bytes` in place, so the vector must outlive this call.
  return finish_read(image);
}

std::vector<unsigned char> encode_png(SDL_Surface* surface) {
  // The encoder below takes three bytes a pixel in R, G, B order; any other layout would be
  // misread.
  if (surface->format->format != SDL_PIXELFORMAT_RGB24) throw SdlError("a screenshot is not RGB");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface->w);
  image.height = static_cast<png_uint_32>(surface->h);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, surface->pixels, surface->pitch, nullptr)) {
    SDL_SetError("%s", image.message);
    throw SdlError("cannot encode the PNG");
  }
  std::vector<unsigned char> bytes(size);
  // `size` goes in as the buffer's capacity and comes back as the bytes written, to which the
  // vector is then cut.
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, surface->pixels, surface->pitch, nullptr)) {
    SDL_SetError("%s", image.message);
    throw SdlError("cannot encode the PNG");
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace tp::sdl
