// Timed routines: C++20 coroutines that wait a number of seconds or one frame.
//
//   Routine deal_after_clear() { co_await wait_seconds(4); hide_cars(); co_await wait_seconds(1); deal(); }
//   start_routine(deal_after_clear());
//
// A routine runs at once up to its first wait, then is advanced once per frame on the
// main thread, after the every-frame steps and tap handlers. A wait of s seconds started
// in the frame at time t resumes in the first frame whose time is at least t + s.
// The routine ends with its owner: when the owning component's object is removed or
// deactivated, the coroutine is destroyed where it waits.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/object_ref.h"

namespace tp {

class Routines;
class Component;

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Until, Frame, Condition };
    Wait wait = Wait::None;
    double resume_at = 0;             // Wait::Until
    std::uint64_t resume_frame = 0;   // Wait::Frame
    std::function<bool()> condition;  // Wait::Condition
    Routines* runner = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. Use only inside a Routine.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) { return {seconds}; }
inline WaitNextFrame next_frame() { return {}; }
// Polls the condition once per frame.
inline WaitUntil wait_until(std::function<bool()> condition) { return {std::move(condition)}; }

// The scene's running routines.
class Routines {
 public:
  Routines() = default;
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;
  ~Routines();

  // Runs the routine up to its first wait and keeps it if it is not done.
  void start(Component* owner, ObjectRef owner_object, Routine routine);
  // Resumes every routine whose wait is over; drops those whose owner is gone or inactive.
  void advance(double now, std::uint64_t frame);
  // Ends every routine of the component (its object was deactivated or removed).
  void stop_owned_by(const Component* owner);
  void clear();

  std::size_t count() const { return entries_.size(); }
  double now() const { return now_; }
  std::uint64_t frame() const { return frame_; }

  // The clock that waits measure against; advance() updates it, the scene sets it too.
  void set_clock(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
  }

 private:
  struct Entry {
    const Component* owner;
    ObjectRef object;
    Routine::Handle handle;
    bool cancelled = false;  // destroyed at the next safe point, never while it runs
  };
  static bool ready(const Routine::promise_type& p, double now, std::uint64_t frame);
  std::vector<Entry> entries_;
  double now_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace tp
