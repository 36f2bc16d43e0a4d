// The settings menu's consent entry.
#include "ads/consent_menu_entry.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "puzzle/main_puzzle.h"
#include "startup/popup.h"

namespace tp {

void ConsentMenuEntry::on_create() {
  AdGDPRController = scene().find_component<ConsentGathering>("AdMobObject");
  gameController = scene().find_component<MainPuzzle>("GameController");
}

void ConsentMenuEntry::on_tap() {
  services().log("GDPR実行したにゃ〜");
  if (AdGDPRController) AdGDPRController->load_and_show_consent_form();
  // Its own menu, not the level-cap notice that carries the same tag.
  popup::close_own(object(), popup::kMenuTag);
  popup::resume(gameController, object());
}

void ConsentMenuEntry::inspect(Inspector& in) {
  in.field("AdGDPRController", AdGDPRController);
  in.method("onClickAct", [this] { on_tap(); });
}

}  // namespace tp
