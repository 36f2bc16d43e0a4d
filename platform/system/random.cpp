// PCG32 (XSH-RR) and an unbiased bounded draw.
#include "platform/system/random.h"

namespace tp {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

// Two steps are run and their outputs dropped: the first, from state 0, leaves kIncrement, and the
// second mixes in the seed. Changing this order changes every seed's sequence.
void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  next_u32();
  state_ += seed;
  next_u32();
}

std::uint32_t Random::next_u32() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Lemire: multiply, and reject the few low products that would bias the result.
  std::uint64_t m = static_cast<std::uint64_t>(next_u32()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span: for span 6 it is 4, so low words 0 to 3 are redrawn.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(next_u32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32));
}

}  // namespace tp
