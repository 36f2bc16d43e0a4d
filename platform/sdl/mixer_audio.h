// Sound effects through SDL_mixer: every clip under the sounds folder ("sounds/pingpong.wav"
// is the clip "pingpong"); each play takes a free channel of its own, so quick effects
// overlap instead of cutting each other off.
//
// The start only checks that each clip is a whole WAV file, from its chunk headers (a
// broken one stops it with its name; a missing sounds folder stops it naming the
// folder). The mixer is loaded, the device opened and the clips decoded
// on a thread of their own once the first frame is on the screen; a clip asked for before
// that plays when the device is ready. When no audio device opens the game goes on
// silent and says so once.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/sdl/handles.h"

struct Mix_Chunk;

namespace tp::sdl {

struct MixerLibrary;

class MixerAudio : public AudioOut {
 public:
  static constexpr int kChannels = 32;

  // Checks every clip; throws SdlError naming the first that is not a whole WAV file.
  explicit MixerAudio(const std::filesystem::path& sounds_folder);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Starts opening the sound in the background; later calls do nothing.
  void open_in_background();
  // Once the opening has finished, plays the clips that waited for it. Call every frame.
  void update();
  // Waits until the opening (started here if it was not) has finished, then as update().
  void wait_until_open();

  // Before the device is open the clip waits (at most kChannels clips wait).
  void play(std::string_view clip) override;

  // True once the device is open (after the opening has finished and update() saw it).
  bool open() const { return ready_ && opened_.open; }
  // The clips checked, or once the device is open the clips decoded.
  std::size_t clips() const { return open() ? opened_.chunks.size() : files_.size(); }
  // Channels playing right now.
  int playing() const;

 private:
  // What the opening thread leaves; read by the game's thread only once it has joined.
  struct Opened {
    std::unique_ptr<MixerLibrary> mixer;
    bool audio_subsystem = false;
    bool open = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
  };
  void open_now();

  std::map<std::string, std::filesystem::path, std::less<>> files_;  // checked, decoded later
  std::thread opener_;
  std::atomic<bool> finished_{false};
  bool ready_ = false;
  Opened opened_;
  std::vector<std::string> waiting_;
};

}  // namespace tp::sdl
