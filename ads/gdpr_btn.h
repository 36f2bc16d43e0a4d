// The consent entry of the settings menu: opens the consent form again, closes the menu
// and lets the board play.
#pragma once

#include "ads/ad_gdpr.h"
#include "platform/engine/component.h"

namespace tp {

class GameControllerScript;

class Gdpr_btn : public Component {
  TP_COMPONENT(Gdpr_btn)
 public:
  ComponentRef<AdGDPR> AdGDPRController;              // on "AdMobObject"
  ComponentRef<GameControllerScript> gameController;  // on "GameController"

  void onClickAct();

  void on_create() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
