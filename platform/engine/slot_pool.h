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
  struct Slot {
    T value{};
    std::uint32_t generation = 0;
  };

  // Room for `n` slots made up front, so that taking them constructs and allocates nothing.
  void reserve(std::size_t n) {
    slots_.reserve(n);
    free_.reserve(n);
    while (slots_.size() < n) {
      free_.push_back(static_cast<std::uint32_t>(slots_.size()));
      slots_.emplace_back();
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
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
  }
  // Gives the slot back; handles to it stop matching. The value is left for the caller to reset.
  void give_back(std::uint32_t index) {
    ++slots_[index].generation;
    free_.push_back(index);
  }

  // The slot if `generation` is still its own, else nullptr.
  T* find(std::uint32_t index, std::uint32_t generation) {
    return index < slots_.size() && slots_[index].generation == generation ? &slots_[index].value : nullptr;
  }
  const T* find(std::uint32_t index, std::uint32_t generation) const {
    return index < slots_.size() && slots_[index].generation == generation ? &slots_[index].value : nullptr;
  }

  T& operator[](std::uint32_t index) { return slots_[index].value; }
  const T& operator[](std::uint32_t index) const { return slots_[index].value; }
  std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }
  std::size_t size() const { return slots_.size(); }
  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace tp
