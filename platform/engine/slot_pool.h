// A pool of slots addressed by index and generation, for the scene's objects and the
// tweens and sequences: a freed slot is reused before the pool grows (low indices first
// after a reserve), and freeing bumps its generation so that an old handle no longer
// matches the newcomer. What "in use" means beyond that stays with the value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tp {

template <typename T>
class SlotPool {
 public:
  // Room for `n` slots made up front, so that taking them constructs and allocates nothing.
  void reserve(std::size_t n) {
    values_.reserve(n);
    generations_.reserve(n);
    free_.reserve(n);
    while (values_.size() < n) {
      free_.push_back(static_cast<std::uint32_t>(values_.size()));
      grow();
    }
    std::sort(free_.rbegin(), free_.rend());  // hand out low indices first
  }

  // A slot to use: the last one freed, else a new one at the end.
  std::uint32_t take() {
    if (!free_.empty()) {
      const std::uint32_t index = free_.back();
      free_.pop_back();
      return index;
    }
    grow();
    return static_cast<std::uint32_t>(values_.size() - 1);
  }
  // Gives the slot back; handles to it stop matching. The value is left for the caller to reset.
  void give_back(std::uint32_t index) {
    ++generations_[index];
    free_.push_back(index);
  }

  // The slot if `generation` is still its own, else nullptr.
  T* find(std::uint32_t index, std::uint32_t generation) {
    return index < values_.size() && generations_[index] == generation ? &values_[index] : nullptr;
  }
  const T* find(std::uint32_t index, std::uint32_t generation) const {
    return index < values_.size() && generations_[index] == generation ? &values_[index] : nullptr;
  }

  T& operator[](std::uint32_t index) { return values_[index]; }
  const T& operator[](std::uint32_t index) const { return values_[index]; }
  std::uint32_t generation(std::uint32_t index) const { return generations_[index]; }
  std::size_t size() const { return values_.size(); }
  // The values, in index order, taken or not.
  const std::vector<T>& values() const { return values_; }

 private:
  void grow() {
    values_.emplace_back();
    generations_.push_back(0);
  }

  // Apart, so that a walk over the values (the tweens of a frame) reads only them.
  std::vector<T> values_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_;
};

}  // namespace tp
