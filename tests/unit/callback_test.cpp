// Callback: empty state, copies and moves of captures kept inside and on the heap, and every
// held capture destroyed exactly once, whatever the copies, moves and assignments did.
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <string>

#include "platform/engine/callback.h"

namespace tp {
namespace {

// Counts the live copies of a capture through a counter the test owns.
struct Tracked {
  int* live;
  explicit Tracked(int* counter) : live(counter) { ++*live; }
  Tracked(const Tracked& o) : live(o.live) { ++*live; }
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() { --*live; }
};

TEST(Callback, EmptyUntilGivenACallable) {
  Callback<int()> none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  int (*no_function)() = nullptr;
  Callback<int()> from_null_pointer = no_function;
  EXPECT_FALSE(from_null_pointer);

  Callback<int()> some = [] { return 7; };
  EXPECT_TRUE(some);
  EXPECT_TRUE(some != nullptr);
  EXPECT_EQ(some(), 7);
  some = nullptr;
  EXPECT_FALSE(some);
}

// A capture of one counter is kept inside; one with a string or too many bytes on the heap.
// Both kinds must copy into independent callables and leave a moved-from one empty.
TEST(Callback, CopiesAreIndependentAndMovedFromIsEmptyForEveryStorage) {
  std::array<int, 16> big{};
  std::iota(big.begin(), big.end(), 1);
  struct Case {
    const char* name;
    Callback<int()> counter;
  };
  Case cases[] = {
      {"inside", [n = 0]() mutable { return ++n; }},
      {"heap, not plain bytes", [n = 0, s = std::string(40, 'x')]() mutable { return ++n + int(s.size()) - 40; }},
      {"heap, larger than the buffer", [n = 0, big]() mutable { return ++n + big[15] - 16; }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.counter(), 1);
    Callback<int()> copy = c.counter;
    EXPECT_EQ(copy(), 2);
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(c.counter(), 2);  // the original kept its own count

    Callback<int()> assigned;
    assigned = copy;
    EXPECT_EQ(assigned(), 4);
    EXPECT_EQ(copy(), 4);

    Callback<int()> moved = std::move(copy);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(moved(), 5);
    Callback<int()> move_assigned = [] { return 0; };
    move_assigned = std::move(moved);
    EXPECT_FALSE(moved);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(move_assigned(), 6);

    const Callback<int()>& same = assigned;
    assigned = same;  // a self-assignment keeps the callable
    EXPECT_EQ(assigned(), 5);
  }
}

TEST(Callback, EveryHeldCaptureIsDestroyedOnce) {
  int live = 0;
  {
    Callback<int()> a = [t = Tracked(&live)] { return *t.live; };
    EXPECT_EQ(live, 1);
    Callback<int()> b = a;
    Callback<int()> c = std::move(b);
    EXPECT_EQ(live, 2);
    c = a;  // replaces c's copy: one destroyed, one made
    EXPECT_EQ(live, 2);
    c = [] { return 0; };
    EXPECT_EQ(live, 1);
    Callback<int()> d = a;
    d = nullptr;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(a(), 1);
  }
  EXPECT_EQ(live, 0);
}

TEST(Callback, PassesArgumentsThroughAndReturnsTheResult) {
  Callback<std::string(std::unique_ptr<int>, const std::string&)> f = [](std::unique_ptr<int> n, const std::string& s) {
    return s + std::to_string(*n);
  };
  EXPECT_EQ(f(std::make_unique<int>(42), "n="), "n=42");

  int hits = 0;
  Callback<void(int&)> add = [&hits](int& x) {
    x += 2;
    ++hits;
  };
  int value = 1;
  add(value);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace tp
