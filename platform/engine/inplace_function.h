// A callable stored inside the object, without heap allocation: tween callbacks use it so
// that starting and finishing tweens allocates nothing. Captures larger than the buffer
// fail to compile instead of silently allocating.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tp {

// Holds a copyable callable in a fixed buffer and forgets its type, keeping only a pointer to a
// table of functions that call, copy, move and destroy it. That pointer also tells whether the
// buffer holds anything: constructing from a callable sets it, and reset() destroys the callable
// and clears it.
template <typename Signature, std::size_t Capacity = 64>
class InplaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}

  // Without this condition, copying a non-const InplaceFunction would pick this template over the
  // copy constructor and try to wrap it in itself.
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
  InplaceFunction(F&& f) {  // NOLINT(google-explicit-constructor): used like std::function
    using Fn = std::decay_t<F>;
    // With the default 64 bytes, a capture of eight 8-byte pointers fits and a ninth does not.
    static_assert(sizeof(Fn) <= Capacity, "capture too large for InplaceFunction");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    new (&storage_) Fn(std::forward<F>(f));
    ops_ = &ops_for<Fn>;
  }

  InplaceFunction(const InplaceFunction& o) { copy_from(o); }
  InplaceFunction(InplaceFunction&& o) noexcept { move_from(o); }
  InplaceFunction& operator=(const InplaceFunction& o) {
    if (this != &o) {
      reset();
      copy_from(o);
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& o) noexcept {
    if (this != &o) {
      reset();
      move_from(o);
    }
    return *this;
  }
  ~InplaceFunction() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // An empty function must not be called, as ops_ is null then; test it with operator bool first.
  R operator()(Args... args) const { return ops_->call(storage_ptr(), std::forward<Args>(args)...); }

  void reset() {
    if (ops_) ops_->destroy(storage_ptr());
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*copy)(void* dst, const void* src);
    void (*move)(void* dst, void* src);
    void (*destroy)(void*);
  };
  // One table per callable type; its copy entry makes a move-only capture fail to compile.
  template <typename Fn>
  static constexpr Ops ops_for{
      [](void* p, Args&&... a) -> R { return (*static_cast<Fn*>(p))(std::forward<Args>(a)...); },
      [](void* d, const void* s) { new (d) Fn(*static_cast<const Fn*>(s)); },
      [](void* d, void* s) { new (d) Fn(std::move(*static_cast<Fn*>(s))); },
      [](void* p) { static_cast<Fn*>(p)->~Fn(); }};

  void copy_from(const InplaceFunction& o) {
    if (o.ops_) {
      o.ops_->copy(storage_ptr(), o.storage_ptr());
      ops_ = o.ops_;
    }
  }
  void move_from(InplaceFunction& o) {
    if (o.ops_) {
      o.ops_->move(storage_ptr(), o.storage_ptr());
      ops_ = o.ops_;
      o.reset();
    }
  }
  // Drops const so that the const call operator can run a callable that changes its captures.
  void* storage_ptr() const { return const_cast<void*>(static_cast<const void*>(&storage_)); }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace tp
