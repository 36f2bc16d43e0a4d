// Timed routines: waiting, resuming once per frame, and ending with their owner.
#include "platform/engine/routine.h"

#include "platform/engine/game_object.h"

namespace tp {

namespace {
// Frame times are sums of a fixed step; this keeps 90 steps of 1/60 equal to 1.5 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Until;
  p.resume_at = p.runner->now() + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.resume_frame = p.runner->frame() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Condition;
  p.condition = condition;
}

Routines::~Routines() { clear(); }

void Routines::start(Component* owner, ObjectRef owner_object, Routine routine) {
  auto handle = routine.release();
  if (!handle) return;
  handle.promise().runner = this;
  handle.resume();
  GameObject* obj = owner_object.get();
  if (handle.done() || !obj || !obj->active_in_hierarchy()) {
    handle.destroy();
    return;
  }
  entries_.push_back({owner, owner_object, handle});
}

bool Routines::ready(const Routine::promise_type& p, double now, std::uint64_t frame) {
  using Wait = Routine::promise_type::Wait;
  switch (p.wait) {
    case Wait::None: return true;
    case Wait::Until: return now + kTimeEpsilon >= p.resume_at;
    case Wait::Frame: return frame >= p.resume_frame;
    case Wait::Condition: return p.condition();
  }
  return true;
}

void Routines::advance(double now, std::uint64_t frame) {
  now_ = now;
  frame_ = frame;
  // Routines started while advancing wait for the next frame; they are appended past `n`.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto& e = entries_[i];
    if (!e.handle) continue;
    GameObject* obj = e.object.get();
    if (e.cancelled || !obj || !obj->active_in_hierarchy()) {
      e.handle.destroy();
      e.handle = {};
      continue;
    }
    if (!ready(e.handle.promise(), now, frame)) continue;
    auto handle = e.handle;
    handle.promise().wait = Routine::promise_type::Wait::None;
    handle.resume();  // may start routines: entries_ can grow, so `e` is not used below
    if (handle.done() || entries_[i].cancelled) {
      handle.destroy();
      entries_[i].handle = {};
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void Routines::stop_owned_by(const Component* owner) {
  // Stopping may come from inside a running routine (it deactivated its own object), so
  // the coroutine is only marked here and destroyed by advance().
  for (auto& e : entries_)
    if (e.owner == owner) e.cancelled = true;
}

void Routines::clear() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
}

}  // namespace tp
