// Removes its object once the animation it started with has played: the length of the
// animation player's state is taken on the first frame, and later changes of state do
// not lengthen or shorten the object's life. An object without an animation player
// has nothing to play and goes on its first frame.
#pragma once

#include "platform/engine/component.h"

namespace tp {

class RemoveAfterAnimation : public Component {
  TP_COMPONENT_NAMED(RemoveAfterAnimation, "jimetsuScript")
 public:
  float mLength = 0;  // seconds
  float mCur = 0;     // seconds since the first frame

  void on_first_frame() override;
  void on_frame() override;
  void inspect(Inspector& in) override {
    in.field("mLength", mLength);
    in.field("mCur", mCur);
  }
};

}  // namespace tp
