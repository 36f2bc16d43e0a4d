// Finding SDL_mixer and its functions at run time.
#include "platform/sdl/mixer_library.h"

#include <SDL.h>

namespace tp::sdl {

namespace {

template <typename F>
bool find(void* handle, const char* name, F& f) {
  f = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
  return f != nullptr;
}

}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::load() {
  std::unique_ptr<MixerLibrary> lib(new MixerLibrary);
  lib->handle_ = SDL_LoadObject(TP_MIXER_LIBRARY);
  if (!lib->handle_) return nullptr;
  void* h = lib->handle_;
  const bool all = find(h, "Mix_OpenAudio", lib->OpenAudio) && find(h, "Mix_CloseAudio", lib->CloseAudio) &&
                   find(h, "Mix_Quit", lib->Quit) && find(h, "Mix_AllocateChannels", lib->AllocateChannels) &&
                   find(h, "Mix_LoadWAV_RW", lib->LoadWAV_RW) && find(h, "Mix_FreeChunk", lib->FreeChunk) &&
                   find(h, "Mix_PlayChannel", lib->PlayChannel) && find(h, "Mix_HaltChannel", lib->HaltChannel) &&
                   find(h, "Mix_Playing", lib->Playing);
  return all ? std::move(lib) : nullptr;
}

// NOTE: the library stays loaded to the end of the process: what its dependencies set up
// when they were loaded is theirs to keep, and unloading would orphan it.
MixerLibrary::~MixerLibrary() = default;

}  // namespace tp::sdl
