// Sound effects through the shared player.
#include "startup/sound_effects.h"

#include "platform/engine/game_object.h"

namespace tp {

// Plays clips by id through the AudioSource on the component's own object. Each effect passes
// through bind(), which looks the source up only while none is held, so an effect and the first
// frame may come in either order. Without a source the effect is skipped, and the next one looks
// again.
void SoundEffects::bind() {
  if (!audioSource) audioSource = object().get_ref<AudioSource>();
}

void SoundEffects::play(const std::string& clip) {
  bind();
  if (audioSource) audioSource->play_one_shot(clip);
}

void SoundEffects::inspect(Inspector& in) {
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
  // These names are separate from the C++ ones: "po_se" runs play_pick_up_sound(), so renaming the
  // method does not change the registered name.
  in.method("po_se", [this] { play_pick_up_sound(); });
  in.method("popup_open_se", [this] { play_open_sound(); });
  in.method("popup_close_se", [this] { play_close_sound(); });
  in.method("pingpong_se", [this] { play_solved_sound(); });
  in.method("soukouon_se", [this] { play_run_off_sound(); });
  in.method("kirakira_se", [this] { play_level_up_sound(); });
  in.method("gachan_se", [this] { play_deal_sound(); });
  in.method("fuii_se", [this] { play_reset_sound(); });
  in.method("pachin_se", [this] { play_snap_sound(); });
  in.method("pinporon_se", [this] { play_chime_sound(); });
}

}  // namespace tp
