// The interstitial ad of "AdMobObject". The ads SDK is not wired in yet: for now a
// request to show only goes into the event stream, so that the moments the game asks
// for an interstitial (every tenth fixed-count deal, level-ups from level 3, the how-to
// close) can be seen and tested.
#pragma once

#include "platform/component.h"

namespace tp {

class AdMobInterstitial : public Component {
  TP_COMPONENT(AdMobInterstitial)
 public:
  // Emits the ad event "interstitial requested".
  void ShowAdMobInterstitial();

  void inspect(Inspector& in) override;
};

}  // namespace tp
