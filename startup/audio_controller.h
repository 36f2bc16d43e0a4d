// The ten sound effects of the game, all played once through the one sound player of
// the "_ScriptFolder" object, so that effects overlap instead of cutting each other off.
#pragma once

#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace tp {

class Audio_Controller : public Component {
  TP_COMPONENT(Audio_Controller)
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

  void po_se() { play(po); }
  void popup_open_se() { play(pop); }
  void popup_close_se() { play(pui); }
  void pingpong_se() { play(pingpong); }
  void soukouon_se() { play(soukouon); }
  void kirakira_se() { play(kirakirarin); }
  void gachan_se() { play(gachan); }
  void fuii_se() { play(fuii); }
  void pachin_se() { play(pachin); }
  void pinporon_se() { play(pinporon); }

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
