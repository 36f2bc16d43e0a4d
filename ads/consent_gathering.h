// Consent gathering on "AdMobObject". On its first frame it asks the consent network for
// the player's consent information, lets it show its form when consent is required, and,
// once ads may be requested, initialises the ads network again and requests a new banner
// and interstitial. It runs beside the start-time ad requests, not before them.
// `Eu_kennai` tells the settings menu whether consent applies to this player (false
// until the status has been read); load_and_show_consent_form opens the form again.
#pragma once

#include <string>
#include <vector>

#include "ads/ad_banner.h"
#include "ads/ad_interstitial.h"
#include "platform/engine/component.h"
#include "platform/engine/liveness.h"

namespace tp {

class ConsentGathering : public Component {
  TP_COMPONENT_NAMED(ConsentGathering, "AdGDPR")
 public:
  ComponentRef<AdBanner> adMobBanner;              // set in the scene
  ComponentRef<AdInterstitial> adMobInterstitial;  // looked up on "AdMobObject"
  ComponentRef<AdBanner> Admod;                    // looked up on "AdMobObject"
  bool gdpr_Off = false;                           // copied from Admod
  std::vector<std::string> test_device_ids;        // build setting: count as in the EEA

  // Whether the consent network said the player is where consent is asked for.
  bool consent_required() const { return eu_kennai; }

  void load_and_show_consent_form();
  void copy_consent_switch();

  void on_create() override;
  void on_first_frame() override;
  void inspect(Inspector& in) override;

 private:
  void on_updated(const std::string& error);
  void on_form_done(const std::string& error);

  bool eu_kennai = false;
  Liveness alive_;
};

}  // namespace tp
