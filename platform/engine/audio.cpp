// The per-object sound player.
#include "platform/engine/audio.h"

#include "platform/engine/scene.h"

namespace tp {

void AudioSource::play_one_shot(std::string_view clip) {
  if (clip.empty()) return;
  scene().events().emit(EventKind::Sound, std::string(clip));
  scene().audio().play(clip);
}

}  // namespace tp
