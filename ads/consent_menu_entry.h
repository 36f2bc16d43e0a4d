// The consent entry of the settings menu: opens the consent form again, closes the menu
// and lets the board play.
#pragma once

#include "ads/consent_gathering.h"
#include "platform/engine/component.h"

namespace tp {

class MainPuzzle;

class ConsentMenuEntry : public Component {
  TP_COMPONENT_NAMED(ConsentMenuEntry, "Gdpr_btn")
 public:
  ComponentRef<ConsentGathering> AdGDPRController;  // on "AdMobObject"
  ComponentRef<MainPuzzle> gameController;          // on "GameController"

  void on_tap();

  void on_create() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
