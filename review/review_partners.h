// The two partners every control of the rating dialog talks to: the manager on
// "StoreReviewManager" and the puzzle controller on "GameController", found on the
// control's first frame (which the engine runs before the control's first tap).
#pragma once

#include "platform/engine/inspector.h"
#include "platform/engine/object_ref.h"
#include "puzzle/game_controller_script.h"
#include "review/store_review_manager.h"

namespace tp {

class Scene;

struct ReviewPartners {
  ComponentRef<StoreReviewManager> anotherScript;
  ComponentRef<GameControllerScript> GameController;

  // Finds whichever of the two is not held yet.
  void find(Scene& scene);
  // Clears the board's pause flag (Popupoff), when the controller is there.
  void resume_board();
  void inspect(Inspector& in) const;
};

}  // namespace tp
