// The correct mark's spring and removal.
#include "decor/correct_mark.h"

#include "platform/engine/scene.h"

namespace tp {

void CorrectMark::on_first_frame() {
  scene().tweens().scale(self(), {0.8f, 0.8f, 0}, 1.2f).ease(Ease::OutElastic);
  scene().remove_after(self(), 1.3);
}

}  // namespace tp
