// The main board's input: the gate, the held car under the one-axis drag rule (from the
// pointer or the keys), and what a drop leads to (the solved test, or the sound of a drop
// that left the board unsolved).
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "puzzle/board_pieces.h"
#include "puzzle/car_hand.h"
#include "puzzle/main_puzzle.h"

namespace tp {

void MainPuzzle::take_keys() {
  scene().set_key_stop({self(), [this] { return !popup_on; }, [this] { return board::middle_of(startPositions); },
                        [this] { return static_cast<bool>(selectedPiece); }});
}

void MainPuzzle::on_frame() {
  // While a pop-up is open or a clear runs, nothing is read and a held car stays put.
  if (!popup_on && !sorotta_on) read_input();
  // The cursor shows while the keys' focus is on a board that takes input.
  keys_.show(scene(), !popup_on && !sorotta_on && scene().stop_focus_shown(), startPositions);
}

void MainPuzzle::read_input() {
  board::HandFrame f;
  // A car the keys hold is left alone by a pointer that is up; a press takes over.
  if (scene().pointer().went_down) keys_.let_go();
  if (!keys_.holding(selectedPiece)) f = hand().frame(scene(), pieces, board::DragRule::OneAxis);
  const board::KeyFrame k = keys_.frame(scene().stop_key(), hand(), pieces, startPositions, board::DragRule::OneAxis);
  if (f.picked_up || k.picked_up) play_pick_up_sound();
  if (!f.dropped && !k.dropped) return;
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

Board MainPuzzle::board() const {
  Board b = board::board_of(pieces, startPositions, board::DragRule::OneAxis);
  b.held = static_cast<bool>(selectedPiece);
  b.paused = popup_on;
  b.clearing = sorotta_on;
  return b;
}

void MainPuzzle::place_cars(const std::vector<Vec2>& at) { board::place_cars(pieces, at); }

void MainPuzzle::set_car_depth(ObjectRef piece, float zPosition) { board::set_depth(piece, zPosition); }

void MainPuzzle::log_car_positions() {
  if (positionText2) positionText2->text = board::positions_text(pieces);
}

}  // namespace tp
