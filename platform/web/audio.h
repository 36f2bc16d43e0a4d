// The game's sound output in the browser: Web Audio playing the desktop's clips,
// overlapping, as MP3 encoded at build time (a tenth of the WAV's bytes; see
// tools/compressed_sounds.cmake). Browsers keep audio locked until the player first
// touches, clicks or presses a key; what plays before that is not heard, as on a
// desktop without a sound device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio.h"

namespace tp::web {

class WebAudio final : public AudioOut {
 public:
  // The clips are `base_url` + NAME + ".mp3" for every name.
  WebAudio(std::string base_url, const std::vector<std::string>& clips);
  // Starts fetching them (the first screen needs none, so the loop calls it after).
  void fetch();
  void play(std::string_view clip) override;
};

}  // namespace tp::web
