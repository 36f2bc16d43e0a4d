// Sound effects through the shared player.
#include "startup/audio_controller.h"

#include "platform/engine/game_object.h"

namespace tp {

// Finds the AudioSource on the component's own object and keeps it for later plays. Both the first
// frame and play come through here, and a reference that is already bound is left alone, so
// repeated calls cost only a test.
void Audio_Controller::bind() {
  if (!audioSource) audioSource = object().get_ref<AudioSource>();
}

// Without a player on the object the request is dropped silently, so callers need no check.
void Audio_Controller::play(const std::string& clip) {
  bind();
  if (audioSource) audioSource->play_one_shot(clip);
}

void Audio_Controller::inspect(Inspector& in) {
  in.field("po", po);
  in.field("pop", pop);
  in.field("pui", pui);
  in.field("pachin", pachin);
  in.field("pingpong", pingpong);
  in.field("pinporon", pinporon);
  in.field("kirakirarin", kirakirarin);
  in.field("fuii", fuii);
  in.field("soukouon", soukouon);
  in.field("gachan", gachan);
  in.field("audioSource", audioSource);
  // Triggers go by effect, not by clip: popup_open_se plays pop and popup_close_se plays pui.
  in.method("po_se", [this] { po_se(); });
  in.method("popup_open_se", [this] { popup_open_se(); });
  in.method("popup_close_se", [this] { popup_close_se(); });
  in.method("pingpong_se", [this] { pingpong_se(); });
  in.method("soukouon_se", [this] { soukouon_se(); });
  in.method("kirakira_se", [this] { kirakira_se(); });
  in.method("gachan_se", [this] { gachan_se(); });
  in.method("fuii_se", [this] { fuii_se(); });
  in.method("pachin_se", [this] { pachin_se(); });
  in.method("pinporon_se", [this] { pinporon_se(); });
}

}  // namespace tp
