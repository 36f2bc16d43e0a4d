// Web Audio through its JavaScript library.
#include "platform/web/audio.h"

#include "platform/web/web_api.h"

namespace tp::web {

WebAudio::WebAudio(std::string base_url, const std::vector<std::string>& clips) {
  std::string names;
  // Each name ends in a comma, the last one too: {"a", "b"} gives "a,b,".
  for (const auto& c : clips) names.append(c).append(",");
  tpw_audio_setup(base_url.c_str(), names.c_str(), ".mp3");
}

void WebAudio::fetch() { tpw_audio_fetch(); }

void WebAudio::play(std::string_view clip) {
  if (clip.empty()) return;
  // A string_view need not end in a NUL; the temporary string adds one.
  tpw_audio_play(std::string(clip).c_str());
}

}  // namespace tp::web
