// Finding the manager and the puzzle controller.
#include "review/review_partners.h"

#include "platform/engine/scene.h"
#include "startup/popup.h"

namespace tp {

// Looks up the manager and the puzzle controller for the dialog's controls. A reference already
// held is kept, so calling find again only fills in what is missing.
void ReviewPartners::find(Scene& scene) {
  if (!anotherScript) anotherScript = scene.find_component<ReviewState>("StoreReviewManager");
  if (!GameController) GameController = find_puzzle(scene);
}

void ReviewPartners::resume_board() { popup::resume(GameController); }

void ReviewPartners::inspect(Inspector& in) const {
  in.field("anotherScript", anotherScript);
  in.field("GameController", GameController);
}

}  // namespace tp
