// The windowed game's word on painting, in its event stream (--log): each stretch of
// frames presented, or skipped for showing nothing new, said once it ends, as
// "frames: 600 skipped" or "frames: 42 presented". A board left alone for ten seconds
// reads as one line, and the frame that paints again is the one that says it.
#pragma once

#include <cstdint>

#include "platform/engine/events.h"
#include "platform/engine/paint_gate.h"

namespace tp::app {

class PaintStretches {
 public:
  explicit PaintStretches(EventLog& events) : events_(events) {}
  // After every frame, with the counts so far.
  void frame(const PaintCounts& counts);
  // The last stretch, when the loop ends.
  void finish();

 private:
  void say();
  EventLog& events_;
  PaintCounts last_;
  bool presenting_ = true;
  std::uint64_t length_ = 0;
};

}  // namespace tp::app
