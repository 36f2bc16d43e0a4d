// The desktop loop while nothing moves, in a real window (Xvfb in the test command, else
// SDL's offscreen driver): the board left alone presents no frame, a drag presents the
// very next one, input that comes while the loop sleeps is read by the next step, the
// steps keep their timetable of sixty a second through sleeps and wake-ups, and an
// expose or a resize paints the unchanged board again.
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "platform/sdl/desktop.h"
#include "puzzle_fixture.h"
#include "scenes/scene_list.h"
#include "window_input.h"

namespace tp::sdl {
namespace {

constexpr double kStep = 1.0 / 60;
// The main scene's bunting and flowers have slid in by then (under two seconds).
constexpr int kSettled = 150;

double wall_seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A window on the main scene of a player who has started before (no how-to page).
struct IdleWindow {
  IdleWindow() {
    use_a_display();
    DesktopConfig config = smallest_window();
    desktop = std::make_unique<Desktop>(config);
    SDL_SetEventFilter(only_the_tests_mouse, nullptr);
    game.engine = std::make_unique<Engine>(game.services, scenes::all_scenes());
    game.engine->start("MainScene");
    game.controller = game.scene().find_component<MainPuzzle>("GameController");
  }
  ~IdleWindow() { SDL_SetEventFilter(nullptr, nullptr); }
  // Where car `car` stands, in window units, a little to the right when `right`.
  Vec2 car_in_window(int car, float right = 0) {
    const Vec2 at = game.position(car);
    return window_point_of({at.x + right, at.y}, game.scene().camera(), desktop->display().geometry());
  }
  std::uint64_t presented() const { return desktop->paint_counts().presented; }

  test::PuzzleGame game{false};
  std::unique_ptr<Desktop> desktop;
};

TEST(SdlWindowIdle, TheBoardLeftAlonePresentsNothingAndTheNextDragPresentsAtOnce) {
  IdleWindow w;
  constexpr int kDragAt = kSettled + 240;  // four seconds left alone
  std::uint64_t settled_presented = 0, idle_presented = 0;
  std::vector<std::uint64_t> presented_after;  // the count after each frame from the drag on
  int frame = 0;
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    ++frame;
    if (frame == kSettled) settled_presented = w.presented();
    if (frame == kDragAt) {
      idle_presented = w.presented() - settled_presented;
      // Read by the next frame: the press and a slide to the right.
      push_mouse(SDL_MOUSEBUTTONDOWN, w.car_in_window(4));
      push_mouse(SDL_MOUSEMOTION, w.car_in_window(4, 0.5f));
    }
    return frame < kDragAt + 4;
  };
  hooks.after = [&](const Engine&, double) {
    if (frame >= kDragAt) presented_after.push_back(w.presented());
  };
  w.desktop->run(*w.game.engine, hooks);

  EXPECT_GT(settled_presented, 0u) << "the opening frames were painted";
  EXPECT_EQ(idle_presented, 0u) << "frames presented in four seconds of a board left alone";
  ASSERT_EQ(presented_after.size(), 4u);
  EXPECT_EQ(presented_after[1], presented_after[0] + 1) << "the frame that read the drag was not presented";
  EXPECT_EQ(w.desktop->paint_counts().skipped + w.desktop->paint_counts().presented, static_cast<unsigned>(frame - 1));
}

// Input pushed from another thread at moments of its own, while the loop sleeps between
// skipped frames, as a real mouse's events come.
TEST(SdlWindowIdle, InputWhileTheLoopSleepsIsReadByTheNextStepAndTheStepsKeepTheirTimetable) {
  IdleWindow w;
  constexpr int kSteps = kSettled + 300;
  std::vector<double> step_at(kSteps + 1, 0);
  std::vector<bool> presented(kSteps + 1, false);
  std::atomic<double> pushed_at{0};
  std::atomic<bool> start_pushing{false};
  Vec2 from, to;
  int frame = 0;
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    ++frame;
    step_at[frame] = wall_seconds();
    if (frame == kSettled) {
      from = w.car_in_window(4);
      to = w.car_in_window(4, 0.5f);
      start_pushing = true;
    }
    return frame < kSteps;
  };
  std::uint64_t last = 0;
  hooks.after = [&](const Engine&, double) {
    presented[frame] = w.presented() > last;
    last = w.presented();
  };
  // Two seconds into the quiet stretch, 7 ms after some step (in the middle of a sleep),
  // a press and a slide: the first step after it must show the car moved.
  std::thread mouse([&] {
    while (!start_pushing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(2007));
    pushed_at = wall_seconds();
    push_mouse(SDL_MOUSEBUTTONDOWN, from);
    push_mouse(SDL_MOUSEMOTION, to);
  });
  w.desktop->run(*w.game.engine, hooks);
  mouse.join();

  ASSERT_GT(pushed_at.load(), 0);
  int first_after = 0, first_presented = 0;
  for (int k = kSettled; k <= kSteps && !first_presented; ++k) {
    if (!first_after && step_at[k] > pushed_at) first_after = k;
    if (first_after && presented[k]) first_presented = k;
  }
  ASSERT_GT(first_after, 0);
  ASSERT_GT(first_presented, 0) << "the drag was never presented";
  // The event can slip in between a step's reading of the queue and its start: then the
  // step after reads it. Either way it waits no more than one frame.
  EXPECT_LE(first_presented, first_after + 1);
  EXPECT_LT(step_at[first_presented] - pushed_at, kStep + 0.010) << "the press waited for more than a frame";
  for (int k = kSettled; k < first_after - 1; ++k) EXPECT_FALSE(presented[k]) << "step " << k << " before the input";

  // The timetable: each step's offset from k/60 s stays where it was (no drift), and no
  // step runs ahead of it, as a burst of steps made up after a sleep would. A busy
  // machine may start a step late; the one after it is on time again. Lateness only ever
  // adds to an offset, so the timetable is read from the low offsets (the fifth of the
  // steps that started soonest), which a loaded machine that delays many steps leaves in
  // place; a burst ahead would still fall below it.
  std::vector<double> offsets;
  for (int k = kSettled; k <= kSteps; ++k) offsets.push_back(step_at[k] - k * kStep);
  auto on_time_of = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 5), v.end());
    return v[v.size() / 5];
  };
  const std::vector<double> first(offsets.begin(), offsets.begin() + 30), last30(offsets.end() - 30, offsets.end());
  EXPECT_NEAR(on_time_of(last30), on_time_of(first), 0.004) << "the steps drift from sixty a second";
  const double on_time = on_time_of(offsets);
  // Right after a frame presented with the display's refresh, the loop lets a step due
  // within half a step run at once (the refresh paces a moving picture): that much early
  // is the loop's own rule. A step after a skipped frame keeps its time to the millisecond.
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const int k = kSettled + static_cast<int>(i);
    const double early = presented[k - 1] ? kStep / 2 + 0.001 : 0.004;
    EXPECT_GT(offsets[i], on_time - early) << "step " << k << " ran ahead of its time";
  }
}

TEST(SdlWindowIdle, AnExposeOrAResizePaintsTheUnchangedBoardAgain) {
  IdleWindow w;
  SDL_Window* window = w.desktop->display().window();
  std::vector<std::uint64_t> at;  // the presented count after each frame
  int frame = 0;
  FrameHooks hooks;
  hooks.before = [&](double, PointerState&) {
    ++frame;
    if (frame == kSettled) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_EXPOSED;
      e.window.windowID = SDL_GetWindowID(window);
      SDL_PushEvent(&e);
    }
    if (frame == kSettled + 30) SDL_SetWindowSize(window, 1100, 619);
    return frame < kSettled + 90;
  };
  hooks.after = [&](const Engine&, double) { at.push_back(w.presented()); };
  w.desktop->run(*w.game.engine, hooks);

  ASSERT_EQ(at.size(), static_cast<std::size_t>(kSettled + 89));
  auto presented_in = [&](int from, int to) { return at[to - 1] - at[from - 2]; };  // frames from..to
  EXPECT_EQ(presented_in(kSettled - 20, kSettled), 0u) << "the board at rest";
  EXPECT_EQ(presented_in(kSettled + 1, kSettled + 1), 1u) << "the frame after the expose";
  EXPECT_EQ(presented_in(kSettled + 2, kSettled + 29), 0u);
  // The resize is asked for before frame kSettled + 30, which may already see it.
  EXPECT_GE(presented_in(kSettled + 30, kSettled + 89), 1u) << "nothing presented after the resize";
  EXPECT_EQ(presented_in(kSettled + 80, kSettled + 89), 0u) << "the resized board at rest";
}

}  // namespace
}  // namespace tp::sdl
