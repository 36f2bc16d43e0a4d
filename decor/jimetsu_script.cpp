// One play of the animation, then the object goes.
#include "decor/jimetsu_script.h"

#include "platform/engine/animator.h"
#include "platform/engine/scene.h"

namespace tp {

void jimetsuScript::on_first_frame() {
  const auto* animator = object().get<Animator>();
  mLength = animator ? animator->current_state_length() : 0;
  mCur = 0;
}

void jimetsuScript::on_frame() {
  mCur += frame_time();
  if (mCur > mLength) scene().remove(self());
}

}  // namespace tp
