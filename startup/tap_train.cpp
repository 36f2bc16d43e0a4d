// The tap train's hop and heart.
#include "startup/tap_train.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"

namespace tp {
namespace {

constexpr float kHopY = -0.3f;   // world y during a hop
constexpr float kRestY = -0.8f;  // world y at rest
constexpr double kHopSeconds = 0.05;
constexpr int kHeartOdds = 20;  // one chance in this many, on the second tap only
constexpr float kHeartAbove = 1.5f;

void set_y(GameObject& o, float y) {
  Vec3 p = o.position();
  p.y = y;
  o.set_position(p);
}

}  // namespace

void TapTrain::on_first_frame() { audioSource = object().get_ref<AudioSource>(); }

void TapTrain::on_tap() {
  if (audioSource) audioSource->play_one_shot(se);
  set_y(object(), kHopY);
  ++ikkai;
  // Each tap's own routine ends a hop: with taps quicker than the hop the train comes
  // down 0.05 s after the first and is at rest 0.05 s after the last.
  start_routine(end_hop());
  if (ikkai == 2 && services().random.range(0, kHeartOdds) == 0) {
    ObjectRef heart = scene().instantiate(heart_get);
    if (heart) {
      Vec3 at = object().position();
      at.y += kHeartAbove;
      heart->set_position(at);
    }
    ikkai = 0;
  }
}

Routine TapTrain::end_hop() {
  co_await wait_seconds(kHopSeconds);
  set_y(object(), kRestY);
}

void TapTrain::inspect(Inspector& in) {
  in.field("se", se);
  in.field("ikkai", ikkai);
  in.method("onClickAct", [this] { on_tap(); });
}

}  // namespace tp
