// Consent gathering on "AdMobObject". On its first frame it asks the consent network for
// the player's consent information, lets it show its form when consent is required, and,
// once ads may be requested, initialises the ads network again and requests a new banner
// and interstitial. It runs beside the start-time ad requests, not before them.
// `Eu_kennai` tells the settings menu whether consent applies to this player (false
// until the status has been read); LoadAndShowConsentForm opens the form again.
#pragma once

#include <string>
#include <vector>

#include "ads/admob_interstitial.h"
#include "ads/google_ads.h"
#include "platform/engine/component.h"
#include "platform/engine/liveness.h"

namespace tp {

class AdGDPR : public Component {
  TP_COMPONENT(AdGDPR)
 public:
  ComponentRef<GoogleAds> adMobBanner;                // set in the scene
  ComponentRef<AdMobInterstitial> adMobInterstitial;  // looked up on "AdMobObject"
  ComponentRef<GoogleAds> Admod;                      // looked up on "AdMobObject"
  bool gdpr_Off = false;                              // copied from Admod
  std::vector<std::string> test_device_ids;           // build setting: count as in the EEA

  bool Eu_kennai() const { return eu_kennai; }
  void Eu_kennai(bool v) { eu_kennai = v; }

  void LoadAndShowConsentForm();
  void GetValue_00();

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
