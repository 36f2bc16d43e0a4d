// The two partners every control of the rating dialog talks to: the manager on
// "ReviewState" and the puzzle controller on "GameController", found on the
// control's first frame (which the engine runs before the control's first tap).
#pragma once

#include "platform/engine/inspector.h"
#include "platform/engine/object_ref.h"
#include "puzzle/main_puzzle.h"
#include "review/review_state.h"

namespace tp {

class Scene;

struct ReviewPartners {
  ComponentRef<ReviewState> anotherScript;
  ComponentRef<MainPuzzle> GameController;

  // Finds whichever of the two is not held yet.
  void find(Scene& scene);
  // Clears the board's pause flag (clear_pause), when the controller is there.
  void resume_board();
  void inspect(Inspector& in) const;
};

}  // namespace tp
