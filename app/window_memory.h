// The desktop window's place, size and full screen remembered between runs, in the
// preferences store (keys window_x, window_y, window_w, window_h, window_fullscreen).
// A change the player makes is written once it has settled (half a second without
// another), so a window dragged across the screen is one write, not one per frame; what
// the game itself set at the start is not written back.
#pragma once

#include <optional>

#include "platform/stores/save_file.h"
#include "platform/system/window_placement.h"

namespace tp::app {

// The placement last remembered, or none (a first start, or values that do not make one).
std::optional<WindowPlacement> remembered_placement(PrefsStore& prefs);

class WindowMemory {
 public:
  explicit WindowMemory(PrefsStore& prefs) : prefs_(prefs) {}
  // The window as it stands at `seconds`; the first call is the start's own placement.
  void seen(const WindowPlacement& now, double seconds);
  // Writes a change not yet settled (the game is closing).
  void flush();

 private:
  void write(const WindowPlacement& p);

  PrefsStore& prefs_;
  std::optional<WindowPlacement> kept_;     // what the store holds, or the start's placement
  std::optional<WindowPlacement> pending_;  // a change not yet written
  double changed_at_ = 0;
};

}  // namespace tp::app
