// Where the desktop window opens and what of its place is remembered: as the player left
// it on a screen that is still there, moved onto the primary screen when its screen is
// gone, shrunk to a smaller screen, sized to the screen at a first start; a change written
// once it settles, and never what the start itself set.
#include <gtest/gtest.h>

#include "app/window_memory.h"
#include "platform/stores/memory_stores.h"
#include "platform/system/window_placement.h"

namespace tp {
namespace {

TEST(WindowPlacement, OpensWhereItWasOnAScreenStillThereElseOnThePrimaryOne) {
  const ScreenRect laptop{0, 0, 1920, 1080}, right{1920, 0, 2560, 1440}, small{0, 0, 1280, 800};
  struct Case {
    const char* what;
    std::optional<WindowPlacement> saved;
    std::vector<ScreenRect> screens;
    WindowPlacement opened;
  };
  const Case cases[] = {
      {"first start: 80% of the screen at 16:9, in its middle", std::nullopt, {laptop}, {192, 108, 1536, 864, false}},
      {"first start on a small screen: never below 960x540",
       std::nullopt,
       {{0, 0, 1000, 600}},
       {20, 30, 960, 540, false}},
      {"first start on a screen held upright", std::nullopt, {{0, 0, 1080, 1920}}, {60, 690, 960, 540, false}},
      {"as it was", WindowPlacement{100, 50, 1200, 700, false}, {laptop}, {100, 50, 1200, 700, false}},
      {"full screen, on the second screen",
       WindowPlacement{2000, 100, 1600, 900, true},
       {laptop, right},
       {2000, 100, 1600, 900, true}},
      {"its screen unplugged: onto the primary one, in its middle",
       WindowPlacement{2000, 100, 1600, 900, false},
       {laptop},
       {160, 90, 1600, 900, false}},
      {"half off its screen: moved onto it whole",
       WindowPlacement{1000, 600, 1280, 720, false},
       {laptop},
       {640, 360, 1280, 720, false}},
      {"larger than the screen now: shrunk to it",
       WindowPlacement{0, 0, 2400, 1350, false},
       {small},
       {0, 0, 1280, 800, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(opening_placement(c.saved, c.screens), c.opened) << c.what;
}

TEST(WindowMemory, WritesAChangeOnceItSettlesAndNothingTheStartSet) {
  EventLog events;
  MemoryPrefsStore prefs(events);
  EXPECT_FALSE(app::remembered_placement(prefs)) << "a first start remembers nothing";
  app::WindowMemory memory(prefs);
  const WindowPlacement start{192, 108, 1536, 864, false}, dragged{300, 200, 1536, 864, false};
  memory.seen(start, 0.0);
  memory.seen(start, 5.0);
  EXPECT_FALSE(app::remembered_placement(prefs)) << "the start's own placement is not written back";
  // Dragged across the screen: one write, once it rests.
  for (int i = 0; i < 10; ++i) memory.seen({200 + i * 10, 200, 1536, 864, false}, 6.0 + i * 0.02);
  EXPECT_FALSE(app::remembered_placement(prefs)) << "not while it moves";
  memory.seen(dragged, 6.3);
  memory.seen(dragged, 6.9);
  EXPECT_EQ(app::remembered_placement(prefs), dragged);
  // Full screen, and the game closed before it settled: written at the close.
  memory.seen({300, 200, 1536, 864, true}, 7.0);
  memory.flush();
  EXPECT_EQ(app::remembered_placement(prefs), (WindowPlacement{300, 200, 1536, 864, true}));
}

TEST(WindowMemory, ValuesThatMakeNoWindowAreNotRestored) {
  struct Case {
    const char* what;
    int x, y, w, h, fullscreen;
  };
  const Case cases[] = {{"no width", 0, 0, 0, 600, 0},
                        {"negative height", 0, 0, 800, -5, 0},
                        {"far off any desktop", 1 << 20, 0, 800, 600, 0},
                        {"full screen neither 0 nor 1", 0, 0, 800, 600, 7}};
  for (const Case& c : cases) {
    EventLog events;
    MemoryPrefsStore prefs(events);
    prefs.set_int("window_x", c.x);
    prefs.set_int("window_y", c.y);
    prefs.set_int("window_w", c.w);
    prefs.set_int("window_h", c.h);
    prefs.set_int("window_fullscreen", c.fullscreen);
    EXPECT_FALSE(app::remembered_placement(prefs)) << c.what;
  }
}

}  // namespace
}  // namespace tp
