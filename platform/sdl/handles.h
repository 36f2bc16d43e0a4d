// Owning handles for SDL objects: every SDL resource lives in one of these, so nothing
// is freed by hand and nothing leaks on an early return or an exception.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace tp::sdl {

struct SdlDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// A failure while setting up the backend; the message ends with SDL's own reason.
class SdlError : public std::runtime_error {
 public:
  explicit SdlError(const std::string& what) : std::runtime_error(what + ": " + SDL_GetError()) {}
};

// One initialised SDL subsystem (or the image/font libraries), shut down on destruction.
class SubsystemGuard {
 public:
  explicit SubsystemGuard(Uint32 flags);
  ~SubsystemGuard();
  SubsystemGuard(const SubsystemGuard&) = delete;
  SubsystemGuard& operator=(const SubsystemGuard&) = delete;

 private:
  Uint32 flags_;
};

class TtfGuard {
 public:
  TtfGuard();
  ~TtfGuard();
  TtfGuard(const TtfGuard&) = delete;
  TtfGuard& operator=(const TtfGuard&) = delete;
};

}  // namespace tp::sdl
