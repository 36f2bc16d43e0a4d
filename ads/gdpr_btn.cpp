// The settings menu's consent entry.
#include "ads/gdpr_btn.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/game_controller_script.h"
#include "startup/popup.h"

namespace tp {

void Gdpr_btn::on_create() {
  AdGDPRController = scene().find_component<AdGDPR>("AdMobObject");
  gameController = scene().find_component<GameControllerScript>("GameController");
}

void Gdpr_btn::onClickAct() {
  services().log("GDPR実行したにゃ〜");
  if (AdGDPRController) AdGDPRController->LoadAndShowConsentForm();
  // Its own menu, not the level-cap notice that carries the same tag.
  popup::close_own(object(), popup::kMenuTag);
  popup::resume(gameController, object());
}

void Gdpr_btn::inspect(Inspector& in) {
  in.field("AdGDPRController", AdGDPRController);
  in.method("onClickAct", [this] { onClickAct(); });
}

}  // namespace tp
