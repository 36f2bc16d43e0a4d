// The answers our ad and consent networks give "in a later frame", as the mobile SDKs do:
// steps queued a number of frames ahead and run, in the order they were queued, when the
// service is pumped on the frame they fall due. A step queued while steps run waits for a
// later pump.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/callback.h"

namespace tp {

class FrameSteps {
 public:
  // Runs `step` at the `frames`-th pump from now (0: the next pump).
  void later(int frames, Callback<void()> step) {
    steps_.push_back({frame_ + static_cast<std::uint64_t>(frames), std::move(step)});
  }

  // One frame on: runs every step now due.
  void advance() {
    ++frame_;
    std::vector<Step> due;
    for (auto it = steps_.begin(); it != steps_.end();) {
      if (it->due <= frame_) {
        due.push_back(std::move(*it));
        it = steps_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& step : due) step.run();
  }

 private:
  struct Step {
    std::uint64_t due;
    Callback<void()> run;
  };
  std::uint64_t frame_ = 0;
  std::vector<Step> steps_;
};

}  // namespace tp
