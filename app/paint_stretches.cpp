// Stretches of presented and skipped frames, told in the event stream.
#include "app/paint_stretches.h"

#include <string>

namespace tp::app {

void PaintStretches::frame(const PaintCounts& counts) {
  const bool presented = counts.presented > last_.presented;
  const bool skipped = counts.skipped > last_.skipped;
  last_ = counts;
  if (!presented && !skipped) return;
  if (presented != presenting_) {
    say();
    presenting_ = presented;
  }
  ++length_;
}

void PaintStretches::finish() { say(); }

void PaintStretches::say() {
  if (length_ == 0) return;
  events_.emit(EventKind::Info, "frames: " + std::to_string(length_) + (presenting_ ? " presented" : " skipped"));
  length_ = 0;
}

}  // namespace tp::app
