// The calls across the game's subsystems, connected where the scenes are assembled so
// that no subsystem includes another: the puzzle's interstitial moments and the how-to's
// close ask the scene's interstitial ("AdMobObject"), and the main menu asks the consent
// sequence whether its consent entry applies.
#pragma once

#include "platform/engine/hook.h"
#include "platform/engine/object_ref.h"

namespace tp {
class Scene;
}

namespace tp::scenes {

// A hook that shows the interstitial on `ad_object`; none when it has none.
Hook interstitial_hook(ObjectRef ad_object);
// The interstitial of the active "AdMobObject" of the scene; none in a scene without one.
Hook find_interstitial(const Scene& scene);
// Whether consent applies to this player: false until the consent sequence has read the
// status, and in a scene without consent gathering.
bool consent_applies(const Scene& scene);

}  // namespace tp::scenes
