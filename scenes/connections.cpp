// The connections between subsystems.
#include "scenes/connections.h"

#include "ads/ad_interstitial.h"
#include "ads/consent_gathering.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace tp::scenes {

// Links other subsystems to the ad object: a hook that shows its interstitial, and a query on
// consent.
Hook interstitial_hook(ObjectRef ad_object) {
  if (!ad_object) return {};
  auto ad = ad_object->get_ref<AdInterstitial>();
  if (!ad) return {};
  return Hook(ad_object, [ad] {
    // Tested again because the hook may run long after it was made, when the component may be
    // gone.
    if (ad) ad->show_interstitial();
  });
}

Hook find_interstitial(const Scene& scene) { return interstitial_hook(scene.find("AdMobObject")); }

bool consent_applies(const Scene& scene) {
  auto consent = scene.find_component<ConsentGathering>("AdMobObject");
  return consent && consent->consent_required();
}

}  // namespace tp::scenes
