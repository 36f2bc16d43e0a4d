// The interstitial request, until the ads SDK is wired in.
#include "ads/admob_interstitial.h"

#include "platform/services.h"

namespace tp {

void AdMobInterstitial::ShowAdMobInterstitial() {
  services().events.emit(EventKind::Ad, "interstitial requested");
}

void AdMobInterstitial::inspect(Inspector& in) {
  in.method("ShowAdMobInterstitial", [this] { ShowAdMobInterstitial(); });
}

}  // namespace tp
