// The interstitial: loading, showing, and loading the next one after a showing.
#include "ads/ad_interstitial.h"

#include <utility>

#include "ads/ad_keywords.h"
#include "platform/engine/game_object.h"
#include "platform/services/services.h"

namespace tp {

void AdInterstitial::on_first_frame() {
  services().ads.set_events_on_main_thread(true);
  adUnitId = kUseTestUnit ? interstitial_unit_test : interstitial_unit;
  load_interstitial();
}

void AdInterstitial::load_interstitial() {
  AdService& ads = services().ads;
  if (interstitialAd) ads.destroy_interstitial(std::exchange(interstitialAd, 0));
  const int load = ++load_;
  ads.load_interstitial(adUnitId, interstitial_request(services().device),
                        [this, alive = alive_.watch(), load, &ads](InterstitialId ad, const std::string& error) {
                          if (!alive.expired())
                            on_loaded(load, ad, error);
                          else if (ad)
                            ads.destroy_interstitial(ad);  // nobody holds it
                        });
}

void AdInterstitial::on_loaded(int load, InterstitialId ad, const std::string& error) {
  AdService& ads = services().ads;
  // An answer to an earlier load, or a second answer, must not replace the held ad; an
  // ad it brings would belong to nobody, so it goes.
  if (load != load_ || interstitialAd) {
    if (ad && ad != interstitialAd) ads.destroy_interstitial(ad);
    return;
  }
  if (!ad || !error.empty()) return;  // not reported and not retried
  interstitialAd = ad;
  ads.set_interstitial_handlers(ad, {[] {},
                                     [this, alive = alive_.watch(), ad] {
                                       if (!alive.expired()) on_done(ad);
                                     },
                                     [this, alive = alive_.watch(), ad](const std::string&) {
                                       if (!alive.expired()) on_done(ad);
                                     }});
}

void AdInterstitial::on_done(InterstitialId ad) {
  // Only the end of the held ad's showing loads the next one, and only once.
  if (ad == interstitialAd) load_interstitial();
}

void AdInterstitial::show_interstitial() {
  AdService& ads = services().ads;
  if (interstitialAd && ads.can_show(interstitialAd)) ads.show(interstitialAd);
}

void AdInterstitial::on_remove() {
  if (interstitialAd) services().ads.destroy_interstitial(std::exchange(interstitialAd, 0));
}

void AdInterstitial::inspect(Inspector& in) {
  in.field("interstitialAd", interstitialAd);
  in.field("adUnitId", adUnitId);
  in.method("LoadInterstitialAd", [this] { load_interstitial(); });
  in.method("ShowAdMobInterstitial", [this] { show_interstitial(); });
}

}  // namespace tp
