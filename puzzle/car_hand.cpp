// The held car's press, drag, drop and return, shared by the two puzzle directors.
#include "puzzle/car_hand.h"

#include <utility>

#include "platform/engine/physics2d.h"
#include "platform/engine/scene.h"
#include "puzzle/board_pieces.h"
#include "puzzle/board_rules.h"

namespace tp::board {
namespace {

constexpr Vec3 kRestingScale{2, 2, 1};
constexpr Vec3 kHeldScale{2.2f, 2.2f, 1};

}  // namespace

HandFrame CarHand::frame(const Scene& scene, const std::vector<ObjectRef>& pieces, DragRule rule) {
  HandFrame out;
  const PointerState& pointer = scene.pointer();
  if (selected_ && (pointer.went_down || (!pointer.held && !pointer.went_up))) put_back();
  if (pointer.went_down) press(scene, out);
  if (pointer.held && selected_) drag(scene, rule);
  if (pointer.went_up && selected_) {
    drop(pieces);
    out.dropped = true;
  }
  return out;
}

void CarHand::press(const Scene& scene, HandFrame& out) {
  const PointerState& pointer = scene.pointer();
  const ScreenSize screen = scene.screen();
  const Vec3 world = scene.camera().screen_to_world(pointer.position, screen);
  out.pressed_at = world.xy();
  if (!in_press_band(pointer.position.y, screen.height)) return;
  out.pressed_in_band = true;
  ObjectRef hit = point_query(scene, world.xy());
  if (!hit) return;
  out.picked_up = true;
  lift(hit);
}

void CarHand::lift(ObjectRef car) {
  selected_ = car;
  original_ = car->position();
  car->set_local_scale(kHeldScale);
  set_depth(car, -1);  // in front of the other cars
}

void CarHand::drag(const Scene& scene, DragRule rule) {
  move_towards(scene.camera().screen_to_world(scene.pointer().position, scene.screen()).xy(), rule);
}

void CarHand::move_towards(Vec2 p, DragRule rule) {
  const float z = selected_->position().z;
  selected_->set_position(rule == DragRule::OneAxis ? drag_position(original_, p, z)
                                                    : free_drag_position(original_, p, z));
}

void CarHand::drop(const std::vector<ObjectRef>& pieces) {
  ObjectRef selected = std::exchange(selected_, ObjectRef{});
  selected->set_local_scale(kRestingScale);
  // The dragged car is never its own target: the overlap test refuses it.
  ObjectRef target;
  for (ObjectRef piece : pieces)
    if (overlapping_enough(piece, selected)) {
      target = piece;
      break;
    }
  if (target) {
    const Vec3 target_was = target->position();
    target->set_position(original_);
    selected->set_position(target_was);
  } else {
    selected->set_position(original_);
  }
  set_depth(selected, 0);
}

void CarHand::put_back() {
  ObjectRef held = std::exchange(selected_, ObjectRef{});
  if (!held) return;
  held->set_local_scale(kRestingScale);
  held->set_position(original_);
  set_depth(held, 0);
}

}  // namespace tp::board
