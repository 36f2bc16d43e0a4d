// Remembering the desktop window between runs.
#include "app/window_memory.h"

#include <climits>
#include <utility>

namespace tp::app {
namespace {

constexpr double kSettleSeconds = 0.5;
// Larger than any screen: a value beyond it is not a window's.
constexpr int kLargest = 1 << 15;

}  // namespace

std::optional<WindowPlacement> remembered_placement(PrefsStore& prefs) {
  WindowPlacement p;
  // The defaults of all five reads fail the check below, so a store missing even one key gives no
  // placement.
  p.x = prefs.get_int("window_x", INT_MIN);
  p.y = prefs.get_int("window_y", INT_MIN);
  p.width = prefs.get_int("window_w", 0);
  p.height = prefs.get_int("window_h", 0);
  const int fullscreen = prefs.get_int("window_fullscreen", -1);
  // Negative positions pass: a window at x = -1920 can stand on a screen left of the main one.
  const auto on_desktop = [](int v) { return v > -kLargest && v < kLargest; };
  if (!on_desktop(p.x) || !on_desktop(p.y) || p.width <= 0 || p.height <= 0 || p.width > kLargest ||
      p.height > kLargest || (fullscreen != 0 && fullscreen != 1))
    return std::nullopt;
  p.fullscreen = fullscreen == 1;
  return p;
}

void WindowMemory::seen(const WindowPlacement& now, double seconds) {
  if (!kept_) {
    kept_ = now;
    return;
  }
  // A change undone before it settled is dropped without a write.
  if (now == *kept_) {
    pending_.reset();
    return;
  }
  // Each further change restarts the wait: moves at 2.0 s and 2.3 s are written at the first call
  // from 2.8 s on.
  if (!pending_ || now != *pending_) {
    pending_ = now;
    changed_at_ = seconds;
    return;
  }
  if (seconds - changed_at_ >= kSettleSeconds) write(*std::exchange(pending_, std::nullopt));
}

void WindowMemory::flush() {
  if (pending_) write(*std::exchange(pending_, std::nullopt));
}

void WindowMemory::write(const WindowPlacement& p) {
  prefs_.set_int("window_x", p.x);
  prefs_.set_int("window_y", p.y);
  prefs_.set_int("window_w", p.width);
  prefs_.set_int("window_h", p.height);
  prefs_.set_int("window_fullscreen", p.fullscreen ? 1 : 0);
  prefs_.save();
  // Without this the next seen() would take the placement just written for a new change and write
  // it again.
  kept_ = p;
}

}  // namespace tp::app
