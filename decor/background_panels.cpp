// The background panels' frame step.
#include "decor/background_panels.h"

#include "platform/engine/scene.h"

namespace tp {

namespace {
void move_y(GameObject& o, float dy) {
  Vec3 p = o.position();
  p.y += dy;
  o.set_position(p);
}
}  // namespace

void BackgroundPanelFromAbove::on_frame() {
  GameObject& o = object();
  if (jikkou == 0) move_y(o, -kStep);
  if (jikkou == 1) {
    move_y(o, kStep);
    // Tested only on the way out, so a panel that starts higher than 16.5 is not removed while
    // still coming in.
    if (o.position().y > kGoneAbove) {
      scene().remove(self());
      return;
    }
  }
  // Tested after both moves, so the turn takes effect on the next frame: from y = 0.04 the panel
  // steps to -0.04, turns, then steps back up.
  if (o.position().y <= 0 && jikkou == 0) jikkou = 1;
}

void BackgroundPanelFromBelow::on_frame() {
  GameObject& o = object();
  if (jikkou == 0) move_y(o, kStep);
  if (jikkou == 1) {
    move_y(o, -kStep);
    if (o.position().y < kGoneBelow) {
      scene().remove(self());
      return;
    }
  }
  if (o.position().y >= 0 && jikkou == 0) jikkou = 1;
  // Unlike the lower limit, this one holds in either state.
  if (o.position().y > kGoneAbove) scene().remove(self());
}

}  // namespace tp
