// The mixer: open, load, play.
#include "platform/sdl/mixer_audio.h"

#include <cstdio>
#include <stdexcept>

namespace tp::sdl {

MixerAudio::MixerAudio(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  // Missing game data, as a missing pictures folder is: named at start, whether or not an
  // audio device opens, instead of a game that is silent for no reason it tells.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw std::runtime_error("no sounds folder at " + folder.string());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "trainpuzzle: no audio (%s); playing silent\n", SDL_GetError());
    return;
  }
  audio_subsystem_ = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "trainpuzzle: no audio device opens (%s); playing silent\n", Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
    ChunkPtr chunk(Mix_LoadWAV(entry.path().string().c_str()));
    if (!chunk) throw SdlError("sound " + entry.path().stem().string() + " does not load");
    chunks_.emplace(entry.path().stem().string(), std::move(chunk));
  }
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
  }
  if (audio_subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

void MixerAudio::play(std::string_view clip) {
  if (!open_) return;
  auto it = chunks_.find(clip);
  if (it == chunks_.end()) return;
  Mix_PlayChannel(-1, it->second.get(), 0);
}

int MixerAudio::playing() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace tp::sdl
