// The how-to page: pops in when copied, writes its texts and pauses the board on its
// first frame; its close button lets the board go, plays the close sound, asks for an
// interstitial and removes the page (tag "howto").
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/visuals.h"

namespace tp {

class SoundEffects;
class MainPuzzle;

// On the root of the how-to page.
class HowtoPage : public Component {
  TP_COMPONENT_NAMED(HowtoPage, "howtoScript")
 public:
  ComponentRef<Text> titleText;
  ComponentRef<Text> mainText;
  ComponentRef<MainPuzzle> GameController;

  void on_create() override;       // the standard pop-in, the puzzle looked up
  void on_first_frame() override;  // the texts, then the pause
  // Raises the pause flag (for controls and animations wired in the template).
  void pause_board();
  void inspect(Inspector& in) override;
};

// On the how-to page's close button.
class HowtoCloseButton : public Component {
  TP_COMPONENT_NAMED(HowtoCloseButton, "howto_close_Script")
 public:
  ComponentRef<SoundEffects> SE_script;
  // Asked for after every close; the scene connects it to its interstitial (on
  // "AdMobObject") when the close is created, through find_interstitial.
  Hook adMobScript;
  std::function<Hook(const Scene&)> find_interstitial;
  ComponentRef<MainPuzzle> GameController;

  void on_create() override;
  void on_tap();
  // Clears the pause flag (for controls wired in the template).
  void resume_board();
  void play_close_sound();
  void inspect(Inspector& in) override;
};

}  // namespace tp
