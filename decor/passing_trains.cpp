// Sending passing trains off.
#include "decor/passing_trains.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"

namespace tp {

namespace {
// Keeps the trains' stream apart from the shared one even though both start from the
// same seed.
constexpr std::uint64_t kStreamSalt = 0x7261696c77617973ULL;
}  // namespace

void PassingTrains::on_create() { random_.reseed(services().random.seed() ^ kStreamSalt); }

void PassingTrains::on_first_frame() {
  send(ryuvo, kFirstStart);
  send(ryuvo2, kSecondStart);
}

void PassingTrains::send_hand_over_train() { send(ryuvo, kHandOverStart); }

void PassingTrains::send_second_list_train() { send(ryuvo2, kSecondListStart); }

void PassingTrains::send(const std::vector<Template>& list, Vec3 at) {
  const int i = random_.range(0, ryuvo_variation);
  // A list shorter than the bound (a scene left half-filled) sends nothing for the
  // missing places rather than reading past its end.
  if (i >= static_cast<int>(list.size()) || !list[i]) return;
  ObjectRef train = scene().instantiate(list[i], canvas);
  if (train) train->set_local_position(at);
}

void PassingTrains::inspect(Inspector& in) {
  in.field("canvas", canvas);
  in.field("ryuvo_variation", ryuvo_variation);
  in.method("Densha_dasu", [this] { send_hand_over_train(); });
  in.method("Densha_dasu2", [this] { send_second_list_train(); });
}

}  // namespace tp
