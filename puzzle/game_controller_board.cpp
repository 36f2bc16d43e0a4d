// The board's input: the gate, the press in the middle band, the one-axis drag, the
// drop that swaps with the first car covered by a quarter, and the solved test.
#include "platform/engine/physics2d.h"
#include "platform/engine/scene.h"
#include "puzzle/board_pieces.h"
#include "puzzle/board_rules.h"
#include "puzzle/game_controller_script.h"

namespace tp {
namespace {

constexpr Vec3 kRestingScale{2, 2, 1};
constexpr Vec3 kHeldScale{2.2f, 2.2f, 1};

}  // namespace

void GameControllerScript::on_frame() {
  // While a pop-up is open or a clear runs, nothing is read and a held car stays put.
  if (popup_on || sorotta_on) return;
  const PointerState& pointer = scene().pointer();
  // A car still held though the button is up (its release fell while the gate was shut),
  // or held when a new press comes, goes back to its pick-up place: left where it was,
  // it would stand off every home place for good.
  if (selectedPiece && (pointer.went_down || (!pointer.held && !pointer.went_up))) return_held_piece();
  if (pointer.went_down) press();
  if (pointer.held && selectedPiece) drag();
  if (pointer.went_up && selectedPiece) drop();
}

void GameControllerScript::press() {
  const PointerState& pointer = scene().pointer();
  const ScreenSize screen = scene().screen();
  const Vec3 world = scene().camera().screen_to_world(pointer.position, screen);
  if (!board::in_press_band(pointer.position.y, screen.height)) return;
  ObjectRef hit = point_query(scene(), world.xy());
  if (!hit) return;
  po_se();
  selectedPiece = hit;
  originalPosition = hit->position();
  hit->set_local_scale(kHeldScale);
  SetPieceZPosition(selectedPiece, -1);  // in front of the other cars
}

void GameControllerScript::drag() {
  const Vec3 p = scene().camera().screen_to_world(scene().pointer().position, scene().screen());
  selectedPiece->set_position(board::drag_position(originalPosition, p.xy(), selectedPiece->position().z));
}

void GameControllerScript::drop() {
  ObjectRef selected = selectedPiece;
  selected->set_local_scale(kRestingScale);
  ObjectRef target;
  for (ObjectRef piece : pieces)
    if (piece && IsOverlappingEnough(piece, selected)) {
      target = piece;
      break;
    }
  if (target && target != selected) {
    const Vec3 target_was = target->position();
    target->set_position(originalPosition);
    selected->set_position(target_was);
  } else {
    selected->set_position(originalPosition);
  }
  SetPieceZPosition(selected, 0);
  selectedPiece = {};
  DisplayPiecePositions2();
  if (IsClear())
    solved_board();
  else
    popup_open_se();
}

void GameControllerScript::return_held_piece() {
  ObjectRef held = selectedPiece;
  selectedPiece = {};
  if (!held) return;
  held->set_local_scale(kRestingScale);
  held->set_position(originalPosition);
  SetPieceZPosition(held, 0);
}

bool GameControllerScript::IsOverlappingEnough(ObjectRef piece, ObjectRef selected) const {
  return board::overlapping_enough(piece, selected);
}

bool GameControllerScript::IsClear() const { return board::pieces_home(pieces, startPositions); }

void GameControllerScript::SetPieceZPosition(ObjectRef piece, float zPosition) { board::set_depth(piece, zPosition); }

void GameControllerScript::DisplayPiecePositions2() {
  if (positionText2) positionText2->text = board::positions_text(pieces);
}

}  // namespace tp
