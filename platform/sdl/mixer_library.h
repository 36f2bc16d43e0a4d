// SDL_mixer, loaded when the sound is first opened instead of linked into the game: its
// own dependencies (MIDI synthesis, tracker modules, codecs, sound servers) are twenty
// libraries to map and relocate, about 5 ms before the first frame at every start,
// and the game plays only WAV effects. The functions are SDL_mixer's own, looked up by
// name with their declared types.
#pragma once

#include <SDL_mixer.h>
#include <memory>

namespace tp::sdl {

struct MixerLibrary {
  // The library and every function the game calls, or null (the reason in SDL_GetError).
  static std::unique_ptr<MixerLibrary> load();
  ~MixerLibrary();  // leaves the library loaded
  MixerLibrary(const MixerLibrary&) = delete;
  MixerLibrary& operator=(const MixerLibrary&) = delete;

  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;

 private:
  MixerLibrary() = default;
  void* handle_ = nullptr;
};

}  // namespace tp::sdl
