// Turns the pointer events between two frames (mouse button or the first finger) into
// the per-frame state the game reads. At most one press or release is shown per frame:
// a click whose press and release both land between the same two frames shows as a
// press in one frame and a release in the next, so a quick click is never lost.
//
// Positions are taken in the layout the player saw when the event came (the last frame's
// screen). When the screen changes size before the frame that reads them (a page going
// full screen on the release of the tap that asked for it), relayout() carries the
// waiting positions into the new screen, so a tap lands on the control it was made on.
#pragma once

#include <deque>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace tp {

class PointerTracker {
 public:
  void down(Vec2 screen_point);
  void move(Vec2 screen_point);
  void up(Vec2 screen_point);
  // Ends a press in progress (focus lost, finger cancelled): the game sees a release.
  void cancel();
  // The screen the waiting positions were taken on is now `to` (the game's 16:9 screen
  // scaled): they move with what they point at.
  void relayout(ScreenSize from, ScreenSize to);

  // The state for the frame about to run.
  PointerState next_frame();

 private:
  enum class Kind { Down, Move, Up };
  struct Entry {
    Kind kind;
    Vec2 at;
  };
  std::deque<Entry> queue_;
  Vec2 position_;
  bool held_ = false;     // as the game last saw it
  bool pressed_ = false;  // after every queued event
  Vec2 last_;             // after every queued event
};

}  // namespace tp
