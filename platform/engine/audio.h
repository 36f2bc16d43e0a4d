// Sound: a player per object that plays a clip once, overlapping earlier ones, and the
// output it plays through (SDL_mixer in the windowed game, nothing headless).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace tp {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Starts the clip (a sound asset id such as "pingpong") without stopping others.
  virtual void play(std::string_view clip) = 0;
};

class SilentAudio : public AudioOut {
 public:
  void play(std::string_view) override {}
};

class AudioSource : public Component {
  TP_COMPONENT(AudioSource)
 public:
  // Plays the clip once; every play is also a "sound" event. An empty clip plays nothing.
  void play_one_shot(std::string_view clip);
};

}  // namespace tp
