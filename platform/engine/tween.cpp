// Tweens and sequences: pooled storage, evaluation along the easing curves, lifetime.
#include "platform/engine/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"

namespace tp {

namespace {

// Animates object properties by stepping pooled records. make fills a slot and lists it in
// running_, the handles then set its curve, delay or callback, and add_step passes a tween from
// that list to a sequence. Each advance steps the standalone tweens first and the sequences
// second, both through step. Freeing a slot changes its generation, which turns old handles into
// no-ops, while advance tidies its lists only after their loops, so positions stay valid
// meanwhile. The constant is the tolerance of the time comparisons: rounding must not push a start
// or an end into the next frame.
constexpr double kTimeEpsilon = 1e-6;

// ObjectRef::get with the scene's look-up inlined: the frame asks it once per tween.
GameObject* live_target(const ObjectRef& target) {
  const Scene* scene = target.scene();
  return scene ? scene->resolve(target.id()) : nullptr;
}

// Single-axis and alpha values travel in x, whatever the axis, so that one Vec3 interpolation
// serves every property.
Vec3 read(GameObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::Position: return o.position();
    case TweenProperty::LocalPosition: return o.local_position();
    case TweenProperty::PositionX: return {o.position().x, 0, 0};
    case TweenProperty::Scale: return o.local_scale();
    case TweenProperty::ScaleX: return {o.local_scale().x, 0, 0};
    case TweenProperty::ScaleY: return {o.local_scale().y, 0, 0};
    case TweenProperty::Alpha: {
      // Without a group the start value is 1, and write_alpha then changes nothing.
      auto* g = o.get<CanvasGroup>();
      return {g ? g->alpha : 1.0f, 0, 0};
    }
  }
  return {};
}

// A group's transparency is rare and needs a component search: kept out of write's body
// so that the position and scale writes every frame inline.
[[gnu::noinline]] void write_alpha(GameObject& o, float alpha) {
  if (auto* g = o.get<CanvasGroup>()) g->alpha = alpha;
}

inline void write(GameObject& o, TweenProperty p, Vec3 v) {
  switch (p) {
    case TweenProperty::Position: o.set_position(v); break;
    case TweenProperty::LocalPosition: o.set_local_position(v); break;
    case TweenProperty::PositionX: {
      // The other axes are read afresh at each write, so a change made to y or z while the tween
      // runs survives.
      Vec3 pos = o.position();
      pos.x = v.x;
      o.set_position(pos);
      break;
    }
    case TweenProperty::Scale: o.set_local_scale(v); break;
    case TweenProperty::ScaleX: {
      Vec3 s = o.local_scale();
      s.x = v.x;
      o.set_local_scale(s);
      break;
    }
    case TweenProperty::ScaleY: {
      Vec3 s = o.local_scale();
      // The target for the y scale sits in v.x, as read and scale_y put it there.
      s.y = v.x;
      o.set_local_scale(s);
      break;
    }
    case TweenProperty::Alpha: write_alpha(o, v.x); break;
  }
}

}  // namespace

// ---- Handles

TweenHandle& TweenHandle::ease(Ease curve) {
  if (auto* t = owner_ ? owner_->resolve(index_, generation_) : nullptr) t->curve = curve;
  return *this;
}
TweenHandle& TweenHandle::delay(float seconds) {
  if (auto* t = owner_ ? owner_->resolve(index_, generation_) : nullptr) t->delay = seconds;
  return *this;
}
TweenHandle& TweenHandle::yoyo_forever() {
  // A looping tween never reports an end from step, so its callback does not run and a sequence
  // that holds it does not complete.
  if (auto* t = owner_ ? owner_->resolve(index_, generation_) : nullptr) t->yoyo = true;
  return *this;
}
TweenHandle& TweenHandle::on_complete(TweenCallback callback) {
  if (owner_ && owner_->resolve(index_, generation_)) owner_->callbacks_[index_] = std::move(callback);
  return *this;
}
bool TweenHandle::active() const { return owner_ && owner_->resolve(index_, generation_); }
void TweenHandle::kill() {
  if (owner_ && owner_->resolve(index_, generation_)) owner_->finish(index_, false);
}

SequenceHandle& SequenceHandle::append(TweenHandle tween) {
  if (auto* s = owner_ ? owner_->resolve_sequence(index_, generation_) : nullptr) owner_->add_step(*s, tween, false);
  return *this;
}
SequenceHandle& SequenceHandle::join(TweenHandle tween) {
  if (auto* s = owner_ ? owner_->resolve_sequence(index_, generation_) : nullptr) owner_->add_step(*s, tween, true);
  return *this;
}
SequenceHandle& SequenceHandle::on_complete(TweenCallback callback) {
  if (owner_ && owner_->resolve_sequence(index_, generation_))
    owner_->sequence_callbacks_[index_] = std::move(callback);
  return *this;
}
bool SequenceHandle::active() const { return owner_ && owner_->resolve_sequence(index_, generation_); }
void SequenceHandle::kill() {
  if (owner_ && owner_->resolve_sequence(index_, generation_)) owner_->free_sequence(index_);
}

// ---- Storage

Tweens::Tweens() { reserve(kReservedTweens, kReservedSequences); }

void Tweens::reserve(std::size_t tweens, std::size_t sequences) {
  // Filled pools: the first tweens do not construct slots either.
  tweens_.reserve(tweens);
  // Kept as long as the pool, since both share one index; the maximum prevents a smaller request
  // from dropping stored callbacks.
  callbacks_.resize(std::max(callbacks_.size(), tweens_.size()));
  running_.reserve(tweens);
  sequences_.reserve(sequences);
  sequence_callbacks_.resize(std::max(sequence_callbacks_.size(), sequences_.size()));
  running_sequences_.reserve(sequences);
}

Tweens::Tween* Tweens::resolve(std::uint32_t index, std::uint32_t generation) {
  Tween* t = tweens_.find(index, generation);
  return t && t->alive ? t : nullptr;
}

Tweens::Sequence* Tweens::resolve_sequence(std::uint32_t index, std::uint32_t generation) {
  Sequence* s = sequences_.find(index, generation);
  return s && s->alive ? s : nullptr;
}

TweenHandle Tweens::make(ObjectRef target, TweenProperty property, Vec3 to, float duration) {
  const std::uint32_t index = tweens_.take();
  if (callbacks_.size() < tweens_.size()) callbacks_.resize(tweens_.size());
  Tween& t = tweens_[index];
  const std::uint32_t generation = tweens_.generation(index);
  // A slot freed since the last advance may still be listed in running_. The flag must outlive the
  // reset below, or the index would be pushed twice and the new tween stepped twice a frame.
  const bool listed = t.listed;
  t = Tween{};
  t.listed = true;
  t.target = target;
  t.property = property;
  t.to = to;
  t.duration = std::max(0.0f, duration);
  t.start_time = now_;
  t.alive = true;
  if (!listed) running_.push_back(index);
  return {this, index, generation};
}

TweenHandle Tweens::move(ObjectRef o, Vec3 to, float d) { return make(o, TweenProperty::Position, to, d); }
TweenHandle Tweens::move_local(ObjectRef o, Vec3 to, float d) { return make(o, TweenProperty::LocalPosition, to, d); }
TweenHandle Tweens::move_x(ObjectRef o, float x, float d) { return make(o, TweenProperty::PositionX, {x, 0, 0}, d); }
TweenHandle Tweens::scale(ObjectRef o, Vec3 to, float d) { return make(o, TweenProperty::Scale, to, d); }
TweenHandle Tweens::scale_x(ObjectRef o, float to, float d) { return make(o, TweenProperty::ScaleX, {to, 0, 0}, d); }
TweenHandle Tweens::scale_y(ObjectRef o, float to, float d) { return make(o, TweenProperty::ScaleY, {to, 0, 0}, d); }
TweenHandle Tweens::fade(ObjectRef o, float a, float d) { return make(o, TweenProperty::Alpha, {a, 0, 0}, d); }

SequenceHandle Tweens::sequence(ObjectRef owner) {
  const std::uint32_t index = sequences_.take();
  if (sequence_callbacks_.size() < sequences_.size()) sequence_callbacks_.resize(sequences_.size());
  Sequence& s = sequences_[index];
  const std::uint32_t generation = sequences_.generation(index);
  s = Sequence{};
  s.owner = owner;
  s.start_time = now_;
  s.alive = true;
  running_sequences_.push_back(index);
  return {this, index, generation};
}

void Tweens::add_step(Sequence& s, TweenHandle handle, bool join) {
  Tween* t = resolve(handle.index_, handle.generation_);
  // A dead handle, a tween already in a sequence and a ninth step are ignored; a live tween
  // refused for lack of room goes on running standalone.
  if (!t || t->in_sequence || s.count == kMaxSequenceSteps) return;
  t->in_sequence = true;
  running_stale_ = true;
  // Appending 0.1 s and then 0.6 s gives offsets 0 and 0.1 and an end of 0.7. Joining 0.3 s now
  // also starts at 0.1 and leaves the end at 0.7, where the next append begins. The delay is read
  // here, so it has to be set before the tween is added: a later change does not shift the steps
  // that follow.
  const float offset = join ? s.last_offset : s.end;
  s.steps[s.count++] = Step{handle.index_, offset, false};
  s.last_offset = offset;
  s.end = std::max(s.end, offset + t->delay + t->duration);
}

// Leaves the index in running_ and listed set; advance or clear removes both together.
void Tweens::free_tween(std::uint32_t index) {
  Tween& t = tweens_[index];
  t.alive = false;
  callbacks_[index].reset();
  t.target = {};
  tweens_.give_back(index);
  running_stale_ = true;
}

void Tweens::finish(std::uint32_t index, bool run_callback) {
  // Taken out and the slot freed before the call, because the callback may start a tween that
  // reuses this very slot or makes callbacks_ grow.
  TweenCallback callback = std::move(callbacks_[index]);
  free_tween(index);
  if (run_callback && callback) callback();
}

void Tweens::free_sequence(std::uint32_t index) {
  Sequence& s = sequences_[index];
  for (std::uint32_t i = 0; i < s.count; ++i)
    if (!s.steps[i].done && tweens_[s.steps[i].tween].alive) free_tween(s.steps[i].tween);
  s.alive = false;
  sequence_callbacks_[index].reset();
  s.owner = {};
  s.count = 0;
  sequences_.give_back(index);
  sequences_stale_ = true;
}

// ---- Evaluation

// The first and the looping steps are kept apart from the common one (a tween on its way),
// which stays small enough to inline into the frame's loops.
[[gnu::noinline]] void Tweens::begin(Tween& t, GameObject& target) {
  // Read only once the delay is over, so movement during the delay counts towards the start value.
  t.from = read(target, t.property);
  t.started = true;
}

[[gnu::noinline]] void Tweens::step_yoyo(Tween& t, GameObject& target, double e) {
  // Without a length there is no cycle to divide by; the object stays as it is.
  if (t.duration <= 0) return;
  const double progress = std::max(0.0, e) / t.duration;
  // With a duration of 2 and e at 3, progress is 1.5: cycle 1, halfway, going back. A progress
  // just short of 1 is rounded into cycle 1, its slightly negative remainder is clamped to 0, and
  // the way back begins exactly at the end value.
  const double cycle = std::floor(progress + kTimeEpsilon);
  float frac = static_cast<float>(std::clamp(progress - cycle, 0.0, 1.0));
  const bool backwards = static_cast<long long>(cycle) % 2 == 1;
  // The fraction is mirrored before easing, so the return retraces the same curve in reverse.
  write(target, t.property, lerp(t.from, t.to, ease(t.curve, backwards ? 1 - frac : frac)));
}

inline bool Tweens::step(Tween& t, GameObject* target, double elapsed) {
  // Reported as finished so that the caller frees it; the caller also withholds the callback.
  if (!target) return true;
  const double e = elapsed - t.delay;
  if (e + kTimeEpsilon < 0) return false;
  if (!t.started) begin(t, *target);
  if (t.yoyo) {
    step_yoyo(t, *target, e);
    return false;
  }
  if (e + kTimeEpsilon >= t.duration) {
    // Writes the end value itself, not a curve result that might miss it slightly. A zero duration
    // always ends here, so the division below never meets it.
    write(*target, t.property, t.to);
    return true;
  }
  // The tolerance above lets e be a hair below zero, hence the clamp.
  write(*target, t.property, lerp(t.from, t.to, ease(t.curve, static_cast<float>(std::max(0.0, e) / t.duration))));
  return false;
}

void Tweens::advance(double now) {
  // Tweens and sequences started by callbacks during this pass take this time as their start.
  now_ = now;
  // Callbacks may start tweens: index-based loops, and slots are looked up again after
  // every callback because the pools may grow.
  for (std::size_t i = 0; i < running_.size(); ++i) {
    const std::uint32_t index = running_[i];
    Tween& t = tweens_[index];
    if (!t.alive || t.in_sequence) continue;
    GameObject* target = live_target(t.target);  // once: a removed target ends the tween unseen
    if (step(t, target, now - t.start_time)) finish(index, target != nullptr);
  }
  if (running_stale_) {
    running_stale_ = false;
    // Clearing listed together with the entry lets make list the slot again. A slot that was freed
    // and reused in the meantime is alive and keeps its place.
    std::erase_if(running_, [this](std::uint32_t index) {
      Tween& t = tweens_[index];
      const bool drop = !t.alive || t.in_sequence;
      if (drop) t.listed = false;
      return drop;
    });
  }

  for (std::size_t i = 0; i < running_sequences_.size(); ++i) {
    const std::uint32_t index = running_sequences_[i];
    if (!sequences_[index].alive) continue;
    // When the owner is gone, the unfinished tweens end too, even those on other objects that
    // still exist.
    if (!live_target(sequences_[index].owner)) {
      free_sequence(index);
      continue;
    }
    const double elapsed = now - sequences_[index].start_time;
    bool all_done = true;
    for (std::uint32_t k = 0; k < sequences_[index].count; ++k) {
      Step& st = sequences_[index].steps[k];
      if (st.done) continue;
      if (elapsed + kTimeEpsilon < st.offset) {
        all_done = false;
        continue;
      }
      Tween& t = tweens_[st.tween];
      // A step killed through its own handle counts as done, but the offsets of later steps stay,
      // so its time passes as a gap.
      if (!t.alive) {
        st.done = true;
        continue;
      }
      GameObject* target = live_target(t.target);
      // Sequenced tweens run on the sequence's clock, not their own start_time. With offset 0.1,
      // delay 0.05 and 0.35 s elapsed, step gets 0.25 and works with 0.2.
      if (step(t, target, elapsed - st.offset)) {
        // Must precede finish: its callback may grow the sequence pool and leave st dangling, or
        // kill the sequence, which then has to skip this step.
        st.done = true;
        finish(st.tween, target != nullptr);
        if (!sequences_[index].alive) break;  // the callback killed the sequence
      } else {
        all_done = false;
      }
    }
    Sequence& s = sequences_[index];
    // An empty sequence also gets here, so it completes in its first advance.
    if (s.alive && all_done) {
      TweenCallback callback = std::move(sequence_callbacks_[index]);
      free_sequence(index);
      if (callback) callback();
    }
  }
  if (sequences_stale_) {
    sequences_stale_ = false;
    std::erase_if(running_sequences_, [this](std::uint32_t index) { return !sequences_[index].alive; });
  }
}

void Tweens::clear() {
  for (std::uint32_t index : running_) {
    if (tweens_[index].alive) free_tween(index);
    // running_ is emptied at once, so a flag left set would keep make from listing the slot again.
    tweens_[index].listed = false;
  }
  // Catches the sequenced tweens, which running_ may no longer list. No callbacks run in clear.
  for (std::uint32_t index = 0; index < tweens_.size(); ++index)
    if (tweens_[index].alive) free_tween(index);
  for (std::uint32_t index : running_sequences_)
    if (sequences_[index].alive) free_sequence(index);
  running_.clear();
  running_stale_ = false;
  running_sequences_.clear();
  sequences_stale_ = false;
}

std::size_t Tweens::running_tweens() const {
  // Counts in the pool because running_ lacks sequenced tweens and can still hold freed ones.
  return static_cast<std::size_t>(
      std::count_if(tweens_.values().begin(), tweens_.values().end(), [](const Tween& t) { return t.alive; }));
}
std::size_t Tweens::running_sequences() const { return running_sequences_.size(); }

}  // namespace tp
