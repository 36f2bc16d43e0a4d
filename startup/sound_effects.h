// The ten sound effects of the game, all played once through the one sound player of
// the "_ScriptFolder" object, so that effects overlap instead of cutting each other off.
#pragma once

#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace tp {

class SoundEffects : public Component {
  TP_COMPONENT_NAMED(SoundEffects, "Audio_Controller")
 public:
  // Clip asset ids, set by the scene.
  std::string po;
  std::string pop;
  std::string pui;
  std::string pachin;
  std::string pingpong;
  std::string pinporon;
  std::string kirakirarin;
  std::string fuii;
  std::string soukouon;
  std::string gachan;

  void play_pick_up_sound() { play(po); }
  void play_open_sound() { play(pop); }
  void play_close_sound() { play(pui); }
  void play_solved_sound() { play(pingpong); }
  void play_run_off_sound() { play(soukouon); }
  void play_level_up_sound() { play(kirakirarin); }
  void play_deal_sound() { play(gachan); }
  void play_reset_sound() { play(fuii); }
  void play_snap_sound() { play(pachin); }
  void play_chime_sound() { play(pinporon); }

  void on_first_frame() override { bind(); }
  void inspect(Inspector& in) override;

 private:
  // Binds the player when we start; an effect asked for earlier in the same frame (by a
  // component whose first frame runs before ours) binds it then instead of going silent.
  void bind();
  void play(const std::string& clip);
  ComponentRef<AudioSource> audioSource;
};

}  // namespace tp
