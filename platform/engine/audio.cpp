// The per-object sound player.
#include "platform/engine/audio.h"

#include "platform/system/services.h"

namespace tp {

void AudioSource::play_one_shot(std::string_view clip) {
  if (clip.empty()) return;
  services().events.emit(EventKind::Sound, std::string(clip));
  services().audio.play(clip);
}

}  // namespace tp
