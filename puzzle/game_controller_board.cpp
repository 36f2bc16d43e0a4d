// The main board's input: the gate, the held car under the one-axis drag rule, and what a
// drop leads to (the solved test, or the sound of a drop that left the board unsolved).
#include "platform/engine/scene.h"
#include "puzzle/board_pieces.h"
#include "puzzle/car_hand.h"
#include "puzzle/game_controller_script.h"

namespace tp {

void GameControllerScript::on_frame() {
  // While a pop-up is open or a clear runs, nothing is read and a held car stays put.
  if (popup_on || sorotta_on) return;
  const board::HandFrame f = hand().frame(scene(), pieces, board::DragRule::OneAxis);
  if (f.picked_up) po_se();
  if (!f.dropped) return;
  DisplayPiecePositions2();
  if (IsClear())
    solved_board();
  else
    popup_open_se();
}

void GameControllerScript::return_held_piece() { hand().put_back(); }

bool GameControllerScript::IsOverlappingEnough(ObjectRef piece, ObjectRef selected) const {
  return board::overlapping_enough(piece, selected);
}

bool GameControllerScript::IsClear() const { return board::pieces_home(pieces, startPositions); }

void GameControllerScript::SetPieceZPosition(ObjectRef piece, float zPosition) { board::set_depth(piece, zPosition); }

void GameControllerScript::DisplayPiecePositions2() {
  if (positionText2) positionText2->text = board::positions_text(pieces);
}

}  // namespace tp
