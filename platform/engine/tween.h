// Tweens and sequences: position, local position, x alone, scale, x or y scale, and a
// group's transparency, along an easing curve, with a start delay, an endless yo-yo loop
// and a completion callback.
//
//   scene.tweens().move_x(car, x - 25, 1.0f).on_complete([=] { ... });
//   auto pop = scene.tweens().sequence(panel);
//   pop.append(tweens.scale(panel, {1.1f, 1.1f, 1}, 0.1f).ease(Ease::OutBack))
//      .append(tweens.scale(panel, {1, 1, 1}, 0.6f).ease(Ease::OutElastic));
//
// Timing: a tween made in the frame at time t takes its start value when its delay is
// over (the first advance at or after t + delay) and is exactly at its end value in the
// first frame at or after t + delay + duration, when its callback runs. A yo-yo tween goes
// there and back without end. Every tween and sequence belongs to its object and ends,
// without callback, when the object is removed; tweens keep running on inactive objects.
//
// Room for 800 tweens and 200 sequences is reserved up front: up to those counts,
// starting and finishing tweens allocates nothing (callbacks are stored in place).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/easing.h"
#include "platform/engine/inplace_function.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/slot_pool.h"

namespace tp {

enum class TweenProperty : std::uint8_t { Position, LocalPosition, PositionX, Scale, ScaleX, ScaleY, Alpha };

using TweenCallback = InplaceFunction<void(), 48>;

class Tweens;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle& ease(Ease curve);
  TweenHandle& delay(float seconds);
  // Endless there-and-back loop; the tween never completes.
  TweenHandle& yoyo_forever();
  TweenHandle& on_complete(TweenCallback callback);
  bool active() const;
  // Stops the tween where it is, without its callback.
  void kill();

 private:
  friend class Tweens;
  friend class SequenceHandle;
  TweenHandle(Tweens* owner, std::uint32_t index, std::uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}
  Tweens* owner_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

class SequenceHandle {
 public:
  SequenceHandle() = default;
  // Starts the tween after everything appended so far has finished.
  SequenceHandle& append(TweenHandle tween);
  // Starts the tween together with the last appended one.
  SequenceHandle& join(TweenHandle tween);
  SequenceHandle& on_complete(TweenCallback callback);
  bool active() const;
  void kill();

 private:
  friend class Tweens;
  SequenceHandle(Tweens* owner, std::uint32_t index, std::uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}
  Tweens* owner_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

class Tweens {
 public:
  static constexpr std::size_t kReservedTweens = 800;
  static constexpr std::size_t kReservedSequences = 200;
  static constexpr std::size_t kMaxSequenceSteps = 8;

  Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Grows the reserved room (never shrinks it).
  void reserve(std::size_t tweens, std::size_t sequences);

  TweenHandle move(ObjectRef target, Vec3 to, float duration);
  TweenHandle move_local(ObjectRef target, Vec3 to, float duration);
  TweenHandle move_x(ObjectRef target, float x, float duration);
  TweenHandle scale(ObjectRef target, Vec3 to, float duration);
  TweenHandle scale_x(ObjectRef target, float to, float duration);
  TweenHandle scale_y(ObjectRef target, float to, float duration);
  // Needs a CanvasGroup on the target; without one the tween does nothing.
  TweenHandle fade(ObjectRef target, float alpha, float duration);
  // A sequence tied to `owner`'s life.
  SequenceHandle sequence(ObjectRef owner);

  // Sets the clock that new tweens start from (the scene does this each frame).
  void set_clock(double now) { now_ = now; }
  // Moves every running tween and sequence to time `now`.
  void advance(double now);
  void clear();

  std::size_t running_tweens() const;
  std::size_t running_sequences() const;

 private:
  friend class TweenHandle;
  friend class SequenceHandle;

  struct Tween {
    // What the frame reads first, packed together: 64 bytes in all.
    ObjectRef target;
    double start_time = 0;
    float delay = 0;
    float duration = 0;
    TweenProperty property = TweenProperty::Position;
    Ease curve = Ease::Default;
    bool yoyo = false;
    bool started = false;
    bool alive = false;
    bool in_sequence = false;
    bool listed = false;  // present in running_ (a freed slot may linger there until advance)
    Vec3 from, to;
  };
  struct Step {
    std::uint32_t tween = 0;
    float offset = 0;
    bool done = false;
  };
  struct Sequence {
    ObjectRef owner;
    std::array<Step, kMaxSequenceSteps> steps{};
    std::uint32_t count = 0;
    float last_offset = 0;
    float end = 0;
    double start_time = 0;
    bool alive = false;
  };

  TweenHandle make(ObjectRef target, TweenProperty property, Vec3 to, float duration);
  Tween* resolve(std::uint32_t index, std::uint32_t generation);
  Sequence* resolve_sequence(std::uint32_t index, std::uint32_t generation);
  // Moves the tween on `target` (nullptr once removed) to `elapsed` seconds after its own
  // start; true when it has finished.
  bool step(Tween& t, GameObject* target, double elapsed);
  void begin(Tween& t, GameObject& target);
  void step_yoyo(Tween& t, GameObject& target, double e);
  void finish(std::uint32_t index, bool run_callback);
  void free_tween(std::uint32_t index);
  void free_sequence(std::uint32_t index);
  void add_step(Sequence& s, TweenHandle tween, bool join);

  SlotPool<Tween> tweens_;
  // Apart from the tweens, which the frame walks, and indexed like them.
  std::vector<TweenCallback> callbacks_;
  std::vector<std::uint32_t> running_;  // standalone tweens, in start order
  bool running_stale_ = false;          // running_ lists a freed or sequenced tween
  SlotPool<Sequence> sequences_;
  std::vector<TweenCallback> sequence_callbacks_;  // indexed like sequences_
  bool sequences_stale_ = false;                   // running_sequences_ lists a freed one
  std::vector<std::uint32_t> running_sequences_;
  double now_ = 0;
};

}  // namespace tp
