// The interstitial of "AdMobObject": keeps one interstitial loaded and shows it when
// asked. It does not decide when: the puzzle controller and the how-to call
// show_interstitial at moments of their own. After each showing, whether it closed or
// failed to open, the next one loads by itself.
#pragma once

#include <string>

#include "platform/ads/ad_service.h"
#include "platform/engine/component.h"
#include "platform/engine/liveness.h"

namespace tp {

class AdInterstitial : public Component {
  TP_COMPONENT_NAMED(AdInterstitial, "AdMobInterstitial")
 public:
  // Build settings.
  std::string interstitial_unit_test;
  std::string interstitial_unit;

  InterstitialId interstitialAd = 0;  // the held interstitial, 0 for none
  std::string adUnitId;               // fixed on the first frame

  // Drops any held interstitial and loads a new one.
  void load_interstitial();
  // Shows the held interstitial if the network says it can be shown; otherwise nothing.
  // Returns at once; a call while none is ready is lost, not queued.
  void show_interstitial();

  void on_first_frame() override;
  void on_remove() override;
  void inspect(Inspector& in) override;

 private:
  // Our own test switch, apart from the banner's: nothing sets it, so the production
  // unit is taken.
  static constexpr bool kUseTestUnit = false;

  void on_loaded(int load, InterstitialId ad, const std::string& error);
  void on_done(InterstitialId ad);

  Liveness alive_;
  int load_ = 0;  // counts the loads; only the answer to the latest one is taken
};

}  // namespace tp
