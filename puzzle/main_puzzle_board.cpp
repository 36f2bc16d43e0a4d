// The main board's input: the gate, the held car under the one-axis drag rule, and what a
// drop leads to (the solved test, or the sound of a drop that left the board unsolved).
#include "platform/engine/scene.h"
#include "puzzle/board_pieces.h"
#include "puzzle/car_hand.h"
#include "puzzle/main_puzzle.h"

namespace tp {

void MainPuzzle::on_frame() {
  // While a pop-up is open or a clear runs, nothing is read and a held car stays put.
  if (popup_on || sorotta_on) return;
  const board::HandFrame f = hand().frame(scene(), pieces, board::DragRule::OneAxis);
  if (f.picked_up) play_pick_up_sound();
  if (!f.dropped) return;
  log_car_positions();
  if (all_cars_home())
    solved_board();
  else
    play_open_sound();
}

void MainPuzzle::return_held_piece() { hand().put_back(); }

bool MainPuzzle::covers_enough(ObjectRef piece, ObjectRef selected) const {
  return board::overlapping_enough(piece, selected);
}

bool MainPuzzle::all_cars_home() const { return board::pieces_home(pieces, startPositions); }

void MainPuzzle::set_car_depth(ObjectRef piece, float zPosition) { board::set_depth(piece, zPosition); }

void MainPuzzle::log_car_positions() {
  if (positionText2) positionText2->text = board::positions_text(pieces);
}

}  // namespace tp
