// Start-up and shut-down of the SDL libraries, paired by the guards' lifetimes.
#include "platform/sdl/handles.h"

namespace tp::sdl {

SubsystemGuard::SubsystemGuard(Uint32 flags) : flags_(flags) {
  if (SDL_InitSubSystem(flags) != 0) throw SdlError("SDL could not start");
}
SubsystemGuard::~SubsystemGuard() {
  SDL_QuitSubSystem(flags_);
  // The last subsystem out also releases SDL's own state (hints, the event queue).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

TtfGuard::TtfGuard() {
  if (TTF_Init() != 0) throw SdlError("SDL_ttf could not start");
}
TtfGuard::~TtfGuard() { TTF_Quit(); }

}  // namespace tp::sdl
