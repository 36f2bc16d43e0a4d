// The countdown.
#include "startup/countdown_label.h"

#include <string>

#include "platform/engine/scene.h"

namespace tp {

// Takes each frame's time off the total and shows the rest in whole seconds; removal waits for the
// frame after the total drops below zero.
void CountdownLabel::on_frame() {
  if (totalTime >= 0) {
    totalTime -= frame_time();
    seconds = static_cast<int>(totalTime);  // toward zero: -0.5 shows 0
    if (timerText) timerText->text = std::to_string(seconds);
  } else {
    scene().remove(self());
  }
}

void CountdownLabel::inspect(Inspector& in) {
  in.field("timerText", timerText);
  in.field("totalTime", totalTime);
  in.field("seconds", seconds);
}

}  // namespace tp
