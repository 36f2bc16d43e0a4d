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

// Plays through an output owned elsewhere (the window's mixer, the page's Web Audio), for
// an owner of services that holds its sound output.
class AudioView : public AudioOut {
 public:
  explicit AudioView(AudioOut& out) : out_(out) {}
  void play(std::string_view clip) override { out_.play(clip); }

 private:
  AudioOut& out_;
};

class AudioSource : public Component {
  TP_COMPONENT(AudioSource)
 public:
  // Plays the clip once; every play is also a "sound" event. An empty clip plays nothing.
  void play_one_shot(std::string_view clip);
};

}  // namespace tp
