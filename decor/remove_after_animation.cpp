// One play of the animation, then the object goes.
#include "decor/remove_after_animation.h"

#include "platform/engine/animator.h"
#include "platform/engine/scene.h"

namespace tp {

void RemoveAfterAnimation::on_first_frame() {
  const auto* animator = object().get<Animator>();
  mLength = animator ? animator->current_state_length() : 0;
  mCur = 0;
}

void RemoveAfterAnimation::on_frame() {
  mCur += frame_time();
  if (mCur > mLength) scene().remove(self());
}

}  // namespace tp
