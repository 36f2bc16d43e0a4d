// The one shared random generator. Our own bounded generator (PCG32 with Lemire's
// unbiased range reduction), so one seed gives the same deals with every standard library.
#pragma once

#include <cstdint>

namespace tp {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  // A whole number drawn uniformly from a up to b, b excluded; a when b <= a.
  int range(int a, int b);
  std::uint32_t next_u32();
  std::uint64_t seed() const { return seed_; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t seed_ = 0;
};

}  // namespace tp
