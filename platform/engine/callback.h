// A copyable callable of one signature, used like std::function but costing no run-time
// type information: each stored type brings one table of plain function pointers (call,
// copy, destroy), no virtual functions, no type name and no target(). The game holds
// hundreds of distinct callables (every definition's setup step, every control's tap), and
// in the web build std::function's per-type machinery and type names were a fifth of the
// program's code.
//
// A capture of at most three pointers' size that copies as plain bytes (a `this`, a few
// references or handles) is kept inside and copied as bytes, so its type needs no copy or
// destroy function at all; any other capture is kept on the heap.
// NOTE: calling an empty Callback stops the program, as a null function pointer would.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace tp {

template <typename Signature>
class Callback;

template <typename R, typename... Args>
class Callback<R(Args...)> {
  template <typename F>
  static constexpr bool callable = std::conjunction_v<std::negation<std::is_same<std::remove_cvref_t<F>, Callback>>,
                                                      std::is_invocable_r<R, std::decay_t<F>&, Args...>>;

 public:
  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): used like std::function

  template <typename F>
  requires callable<F> Callback(F&& f) {  // NOLINT(google-explicit-constructor): used like std::function
    using Fn = std::decay_t<F>;
    if constexpr (!std::is_function_v<std::remove_reference_t<F>> &&
                  (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>)) {
      if (f == nullptr) return;  // a null function pointer makes an empty callback
    }
    if constexpr (kept_inside<Fn>) {
      ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
      ops_ = &inside_ops<Fn>;
    } else {
      Fn* held = new Fn(std::forward<F>(f));
      std::memcpy(buffer_, &held, sizeof held);
      ops_ = &heap_ops<Fn>;
    }
  }

  Callback(const Callback& other) { copy_from(other); }
  Callback(Callback&& other) noexcept { take_from(other); }
  Callback& operator=(const Callback& other) {
    if (this != &other) {
      Callback copy(other);
      reset();
      take_from(copy);
    }
    return *this;
  }
  Callback& operator=(Callback&& other) noexcept {
    if (this != &other) {
      reset();
      take_from(other);
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  template <typename F>
  requires callable<F> Callback& operator=(F&& f) { return *this = Callback(std::forward<F>(f)); }
  ~Callback() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  bool operator==(std::nullptr_t) const { return ops_ == nullptr; }

  R operator()(Args... args) const {
    if (!ops_) std::abort();
    return ops_->call(storage(), std::forward<Args>(args)...);
  }

 private:
  static constexpr std::size_t kBufferSize = 3 * sizeof(void*);

  // Kept inside when it fits and copies as bytes; a heap pointer in the buffer also moves as
  // bytes, so moving any callback is a copy of the buffer.
  template <typename Fn>
  static constexpr bool kept_inside = sizeof(Fn) <= kBufferSize &&
                                      alignof(Fn) <= alignof(void*) && std::is_trivially_copyable_v<Fn>;

  struct Ops {
    R (*call)(void* storage, Args&&... args);
    void (*copy)(void* to, const void* from);  // null: the buffer is copied as bytes
    void (*destroy)(void* storage);            // null: nothing to destroy
  };

  template <typename Fn>
  static Fn& held(void* storage) {
    if constexpr (kept_inside<Fn>) {
      return *std::launder(static_cast<Fn*>(storage));
    } else {
      Fn* p;
      std::memcpy(&p, storage, sizeof p);
      return *p;
    }
  }
  template <typename Fn>
  static R call(void* storage, Args&&... args) {
    if constexpr (std::is_void_v<R>)
      std::invoke(held<Fn>(storage), std::forward<Args>(args)...);
    else
      return std::invoke(held<Fn>(storage), std::forward<Args>(args)...);
  }
  template <typename Fn>
  static void copy_heap(void* to, const void* from) {
    Fn* p = new Fn(held<Fn>(const_cast<void*>(from)));
    std::memcpy(to, &p, sizeof p);
  }
  template <typename Fn>
  static void destroy_heap(void* storage) {
    delete &held<Fn>(storage);
  }

  template <typename Fn>
  static constexpr Ops inside_ops{&call<Fn>, nullptr, nullptr};
  template <typename Fn>
  static constexpr Ops heap_ops{&call<Fn>, &copy_heap<Fn>, &destroy_heap<Fn>};

  void* storage() const { return const_cast<void*>(static_cast<const void*>(buffer_)); }

  void copy_from(const Callback& other) {
    if (!other.ops_) return;
    if (other.ops_->copy)
      other.ops_->copy(buffer_, other.buffer_);
    else
      std::memcpy(buffer_, other.buffer_, kBufferSize);
    ops_ = other.ops_;
  }
  void take_from(Callback& other) noexcept {
    std::memcpy(buffer_, other.buffer_, kBufferSize);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void reset() {
    if (ops_ && ops_->destroy) ops_->destroy(buffer_);
    ops_ = nullptr;
  }

  alignas(void*) unsigned char buffer_[kBufferSize] = {};
  const Ops* ops_ = nullptr;
};

}  // namespace tp
