// Pointer edges per frame.
#include "platform/engine/pointer_tracker.h"

namespace tp {

void PointerTracker::down(Vec2 p) {
  last_ = p;
  if (pressed_) return;
  pressed_ = true;
  queue_.push_back({Kind::Down, p});
}

void PointerTracker::move(Vec2 p) {
  last_ = p;
  // Only the latest of several moves matters: keeps the queue short while frames stall.
  if (!queue_.empty() && queue_.back().kind == Kind::Move) {
    queue_.back().at = p;
    return;
  }
  queue_.push_back({Kind::Move, p});
}

void PointerTracker::up(Vec2 p) {
  last_ = p;
  if (!pressed_) return;
  pressed_ = false;
  queue_.push_back({Kind::Up, p});
}

void PointerTracker::cancel() { up(last_); }

void PointerTracker::relayout(ScreenSize from, ScreenSize to) {
  if (from.width <= 0 || from.height <= 0 || (from.width == to.width && from.height == to.height)) return;
  const float kx = to.width / from.width, ky = to.height / from.height;
  auto carry = [&](Vec2& p) { p = {p.x * kx, p.y * ky}; };
  for (Entry& e : queue_) carry(e.at);
  carry(position_);
  carry(last_);
}

PointerState PointerTracker::next_frame() {
  PointerState s;
  bool edge = false;
  while (!queue_.empty()) {
    const Entry e = queue_.front();
    if (e.kind != Kind::Move && edge) break;  // the next edge belongs to the next frame
    queue_.pop_front();
    position_ = e.at;
    if (e.kind == Kind::Down) {
      held_ = true;
      s.went_down = edge = true;
    } else if (e.kind == Kind::Up) {
      held_ = false;
      s.went_up = edge = true;
    }
  }
  s.position = position_;
  s.held = held_;
  return s;
}

}  // namespace tp
