// Finding the manager and the puzzle controller.
#include "review/review_partners.h"

#include "platform/scene.h"

namespace tp {

void ReviewPartners::find(Scene& scene) {
  if (!anotherScript) anotherScript = scene.find_component<StoreReviewManager>("StoreReviewManager");
  if (!GameController) GameController = scene.find_component<GameControllerScript>("GameController");
}

void ReviewPartners::resume_board() {
  if (GameController) GameController->Popupoff();
}

void ReviewPartners::inspect(Inspector& in) const {
  in.field("anotherScript", anotherScript);
  in.field("GameController", GameController);
}

}  // namespace tp
