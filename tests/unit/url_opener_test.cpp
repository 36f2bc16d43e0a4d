// The desktop's opener of addresses: its real outcome, not only that it started.
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "platform/sdl/url_opener.h"

namespace tp::sdl {
namespace {

// Polls as the frame loop does until the openers have ended (or 5 s passed).
std::vector<UrlOpener::Failure> failures_after_end(UrlOpener& opener, std::size_t expected) {
  std::vector<UrlOpener::Failure> all;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (all.size() < expected && std::chrono::steady_clock::now() < until) {
    for (auto& f : opener.take_failures()) all.push_back(std::move(f));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (auto& f : opener.take_failures()) all.push_back(std::move(f));
  return all;
}

TEST(UrlOpener, AnOpenerThatFailsIsReportedOnceWithTheAddressAndOneThatWorksIsNot) {
  UrlOpener failing("false");  // as xdg-open without a browser: starts, then fails
  EXPECT_FALSE(failing.open("https://example.com/a").has_value());
  const auto failed = failures_after_end(failing, 1);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].url, "https://example.com/a");
  EXPECT_EQ(failed[0].why, "false ended with status 1");

  UrlOpener working("true");
  EXPECT_FALSE(working.open("https://example.com/b").has_value());
  EXPECT_TRUE(failures_after_end(working, 0).empty());

  UrlOpener missing("trainpuzzle-no-such-opener");
  const auto why = missing.open("https://example.com/c");
  ASSERT_TRUE(why.has_value());
  EXPECT_EQ(*why, "trainpuzzle-no-such-opener cannot be started (No such file or directory)");
}

}  // namespace
}  // namespace tp::sdl
