// A passing train's crossing and its arrival.
#include "decor/passing_train_movers.h"

#include "platform/engine/scene.h"

namespace tp {

void PassingTrainMover::on_first_frame() {
  Ushirodensha = scene().find_component<PassingTrains>("Ushirodensha");
  // Trains set off at the arrival's y and z, so only x changes, at constant speed.
  scene().tweens().move_local(self(), kArrival, travel_).ease(Ease::Linear).on_complete([this] { arrive(); });
}

// The tween ends with its object, so `this` is alive whenever the callback runs.
void PassingTrainMover::arrive() {
  if (hands_over_ && Ushirodensha) Ushirodensha->send_hand_over_train();
  scene().remove(self());
}

void PassingTrainMover::inspect(Inspector& in) { in.field("Ushirodensha", Ushirodensha); }

}  // namespace tp
