// The pointer's press, drag and release on the board value.
#include "puzzle/car_hand.h"

#include "platform/engine/scene.h"

namespace tp::board {

HandFrame read_pointer(const Scene& scene, Board& board) {
  HandFrame out;
  const PointerState& pointer = scene.pointer();
  const ScreenSize screen = scene.screen();
  auto world = [&] { return scene.camera().screen_to_world(pointer.position, screen).xy(); };
  // Done before the press is looked up, so `car_at` finds the old car on its place again. The
  // frame of a release is left out, because the drop below still needs the car.
  if (board.held && (pointer.went_down || (!pointer.held && !pointer.went_up))) board.put_back();
  if (pointer.went_down) {
    out.pressed_at = world();
    if (in_press_band(pointer.position.y, screen.height)) {
      out.pressed_in_band = true;
      if (const auto car = board.car_at(*out.pressed_at)) {
        board.pick_up(*car);
        out.picked_up = true;
      }
    }
  }
  // If the button is no longer held in the release frame, the car drops where its last move left
  // it.
  if (pointer.held && board.held) board.move_held(world());
  if (pointer.went_up && board.held) out.dropped = board.drop().has_value();
  return out;
}

}  // namespace tp::board
