// Sound effects through SDL_mixer: every clip under the sounds folder is loaded at
// start-up ("sounds/pingpong.wav" is the clip "pingpong"); each play takes a free
// channel of its own, so quick effects overlap instead of cutting each other off.
// When no audio device opens the game goes on silent and says so once; a missing sounds
// folder is missing game data and stops the start, naming the folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/audio.h"
#include "platform/sdl/handles.h"

namespace tp::sdl {

class MixerAudio : public AudioOut {
 public:
  static constexpr int kChannels = 32;

  explicit MixerAudio(const std::filesystem::path& sounds_folder);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(std::string_view clip) override;

  bool open() const { return open_; }
  std::size_t clips() const { return chunks_.size(); }
  // Channels playing right now.
  int playing() const;

 private:
  bool audio_subsystem_ = false;
  bool open_ = false;
  std::map<std::string, ChunkPtr, std::less<>> chunks_;  // freed before the mixer closes
};

}  // namespace tp::sdl
