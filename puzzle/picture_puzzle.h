// The picture puzzle: the plain form of the board for a scene of its own. It deals three
// trains, lets the player drag a car freely within 2 units sideways and 1 up or down and
// drop it on another to swap, and when every car is home runs the trains off at once and
// deals again 3 s after the solving drop, endlessly. No levels, counting, saving, pause,
// ads or marks; every deal makes two trades. The board, its input and the run-off are the
// shared director's (board_director.h).
//
// Clear timeline from the solving drop: t = 0 icons hidden, both sounds, the cars start
// 25 units to the left; t = 1 they arrive; t = 3 they jump back to their solved places,
// then the icons show and the next deal is made.
//
// NOTE: input is shut from the solving drop until the next deal, as on the main board: a
// car picked up during the run-off would end with its x restored by the jump back and its
// y where the drag left it, and the board could no longer be solved.
#pragma once

#include "platform/engine/routine.h"
#include "puzzle/board_director.h"

namespace tp {

class CatalogueSampler;

class PicturePuzzle : public BoardDirector {
  TP_COMPONENT_NAMED(PicturePuzzle, "PicturePuzzleSceneDirector")
 public:
  PicturePuzzle();

  ComponentRef<CatalogueSampler> randomElementSelector;  // kept for the scene; unused
  int gridSize = 3;                                      // kept for the scene; the board is always 3 x 3
  float overlapThreshold = 0.5f;                         // kept for the scene; a drop needs a quarter, as always
  int level = 1;                                         // the shuffle level; nothing changes it, so 2 trades a deal

  void on_first_frame() override;  // the start sequence: sounds, home places, first deal
  void inspect(Inspector& in) override;

  // Makes a deal: draws three trains (logging the four drawn indices), gives them their
  // pictures and shuffles.
  void deal();
  // 2 trades (level + 1 for levels 2 to 8): car i swaps places with a random car j.
  void shuffle_cars();
  // Waits 3 s after the solving drop, shows the icons and deals.
  Routine deal_after_run_off();

 private:
  void solved_board() override;
};

}  // namespace tp
