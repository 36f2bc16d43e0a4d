// A call from one part of the game to another, connected where the scene is assembled
// (as a scene connects one node's signal to another node's method), so that neither part
// includes the other. It is bound to the life of the object that answers it: once that
// object is removed the hook reads as none and calling it does nothing.
#pragma once

#include <utility>

#include "platform/engine/callback.h"
#include "platform/engine/object_ref.h"

namespace tp {

class Hook {
 public:
  Hook() = default;
  Hook(ObjectRef target, Callback<void()> call) : target_(target), call_(std::move(call)) {}

  explicit operator bool() const { return target_ && call_; }
  // Runs the call while the answering object lives.
  void operator()() const {
    if (*this) call_();
  }
  // The object that answers (what the runner shows of the hook).
  ObjectRef target() const { return target_; }

 private:
  ObjectRef target_;
  Callback<void()> call_;
};

}  // namespace tp
