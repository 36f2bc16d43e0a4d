// The how-to page: pops in when copied, writes its texts and pauses the board on its
// first frame; its close button lets the board go, plays the close sound, asks for an
// interstitial and removes the page (tag "howto").
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/visuals.h"

namespace tp {

class Audio_Controller;
class GameControllerScript;

// On the root of the how-to page.
class howtoScript : public Component {
  TP_COMPONENT(howtoScript)
 public:
  ComponentRef<Text> titleText;
  ComponentRef<Text> mainText;
  ComponentRef<GameControllerScript> GameController;

  void on_create() override;       // the standard pop-in, the puzzle looked up
  void on_first_frame() override;  // the texts, then the pause
  // Raises the pause flag (for controls and animations wired in the template).
  void CallFunction_00();
  void inspect(Inspector& in) override;
};

// On the how-to page's close button.
class howto_close_Script : public Component {
  TP_COMPONENT(howto_close_Script)
 public:
  ComponentRef<Audio_Controller> SE_script;
  // Asked for after every close; the scene connects it to its interstitial (on
  // "AdMobObject") when the close is created, through find_interstitial.
  Hook adMobScript;
  std::function<Hook(const Scene&)> find_interstitial;
  ComponentRef<GameControllerScript> GameController;

  void on_create() override;
  void onClickAct();
  // Clears the pause flag (for controls wired in the template).
  void CallFunction_00();
  void popup_close_se();
  void inspect(Inspector& in) override;
};

}  // namespace tp
