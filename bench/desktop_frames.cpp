// Frame times of the main scene in a real window (run it under xvfb-run on a machine
// without a display): the engine's frame plus drawing, and the whole frame with the
// present, while the board stands idle and while the clear sequence runs after a
// solving drag. Not a Google Benchmark: one run, a few hundred frames of each kind.
// With vsync the present waits for the display, so the whole frame reads as 16.7 ms;
// --no-vsync shows what a frame really costs, the software rasteriser's work included;
// the game then still sleeps out the rest of each 1/60 s, and the rasteriser's threads
// pay for waking up again (about 1.5 ms a frame with Mesa's llvmpipe here). --unpaced
// draws the frames back to back instead, which shows the drawing work alone.
// --start-at SECONDS first plays that much game time without drawing, so the frames are
// measured later in the scene (at 60 s two passing trains are on screen behind the board).
// --howto opens the how-to page instead of solving, and measures it open. Each series also
// says the whole process's processor time (every thread: the rasteriser's too) per second.
//   desktop_frames [WIDTHxHEIGHT] [--no-vsync [--unpaced]] [--start-at SECONDS] [--howto]
// --stretch idle|title|drag SECONDS instead plays the loop as the game is played (paced,
// frames equal to the one on screen skipped) for that long after 3 s to settle: the main
// scene left alone, the title scene (its button bobs), or a car held and slid to and fro
// along its row every frame; it prints the process's processor time against the wall
// clock and the frames presented and skipped. --paint-all paints every frame, as the
// game did before it skipped any (the same frames, for a side-by-side baseline).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "app/app_services.h"
#include "menus/howto_button.h"
#include "platform/engine/camera.h"
#include "platform/sdl/desktop.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/solve_planner.h"
#include "scenes/scene_list.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Series {
  const char* name;
  std::vector<double> work, whole;  // milliseconds
  double cpu_seconds = 0, wall_seconds = 0;
};

double process_cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void print(const Series& s) {
  auto stats = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    struct R {
      double median, p95, max;
    };
    if (v.empty()) return R{0, 0, 0};
    return R{v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
  };
  const auto w = stats(s.work), a = stats(s.whole);
  std::printf(
      "%-6s frames %4zu  engine+draw ms: median %.3f p95 %.3f max %.3f   with present: median %.3f p95 %.3f max %.3f"
      "   cpu %.0f %%\n",
      s.name, s.work.size(), w.median, w.p95, w.max, a.median, a.p95, a.max,
      s.wall_seconds > 0 ? 100 * s.cpu_seconds / s.wall_seconds : 0.0);
}

}  // namespace

// One stretch of play as played, measured whole: see --stretch above.
int stretch(tp::sdl::Desktop& desktop, tp::Engine& engine, const std::string& kind, double seconds) {
  using namespace tp;
  constexpr int kSettle = 180;
  const int steps = static_cast<int>(seconds * 60);
  int step = 0;
  double cpu_at = 0;
  Clock::time_point wall_at;
  PaintCounts counts_at;
  Vec2 held_from;
  sdl::FrameHooks hooks;
  hooks.before = [&](double, PointerState& pointer) {
    if (step == kSettle) {
      cpu_at = process_cpu_seconds();
      wall_at = Clock::now();
      counts_at = desktop.paint_counts();
    }
    if (step == kSettle + steps) return false;
    if (kind == "drag" && step >= kSettle) {
      auto* board = engine.scene().find_component<MainPuzzle>("GameController").get();
      if (!board) return false;
      if (step == kSettle) held_from = board->board().homes[4];
      // A second to and fro along the row, a unit either way: the car follows every frame.
      const float x = held_from.x + std::sin(static_cast<float>(step - kSettle) * 6.2832f / 60);
      const Vec2 at = engine.scene().camera().world_to_screen({x, held_from.y, 0}, engine.scene().screen());
      pointer = {at, step == kSettle, true, false};
    }
    ++step;
    return true;
  };
  desktop.run(engine, hooks);
  if (step < kSettle + steps) return 1;
  const double wall = std::chrono::duration<double>(Clock::now() - wall_at).count();
  const double cpu = process_cpu_seconds() - cpu_at;
  const PaintCounts& c = desktop.paint_counts();
  const auto presented = c.presented - counts_at.presented, skipped = c.skipped - counts_at.skipped;
  std::printf(
      "%s: cpu-seconds %.3f wall-seconds %.3f cpu %.1f %% presented %llu (%.1f a second) skipped %llu steps %d\n",
      kind.c_str(), cpu, wall, 100 * cpu / wall, static_cast<unsigned long long>(presented),
      static_cast<double>(presented) / wall, static_cast<unsigned long long>(skipped), steps);
  return 0;
}

int main(int argc, char** argv) {
  using namespace tp;
  sdl::DesktopConfig config;
  double start_at = 0;
  bool howto = false;
  std::string stretch_kind;
  double stretch_seconds = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stretch") == 0 && i + 2 < argc) {
      stretch_kind = argv[++i];
      stretch_seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--paint-all") == 0)
      config.skip_unchanged = false;
    else if (std::strcmp(argv[i], "--no-vsync") == 0)
      config.window.vsync = false;
    else if (std::strcmp(argv[i], "--howto") == 0)
      howto = true;
    else if (std::strcmp(argv[i], "--start-at") == 0 && i + 1 < argc)
      start_at = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--unpaced") == 0)
      config.paced = false;
    else
      std::sscanf(argv[i], "%dx%d", &config.window.width, &config.window.height);
  }
  config.assets = TP_SOURCE_ASSETS;
  sdl::Desktop desktop(config);

  const auto data = std::filesystem::temp_directory_path() / ("tp_frames_" + std::to_string(getpid()));
  app::ServicesConfig sc;
  sc.assets_dir = config.assets;
  sc.data_dir = data;
  sc.seed = 7;
  const ScreenSize size{static_cast<float>(config.window.width), static_cast<float>(config.window.height)};
  {
    // The first start, and every other start on the same day, opens the how-to page by
    // itself: the measured start is the next day's.
    app::AppServices first(sc, nullptr);
    first.device().set_date(Date{2026, 1, 1});
    Engine engine(first.services(), scenes::all_scenes());
    engine.start("MainScene");
    for (int i = 0; i < 120; ++i) engine.run_frame(1.0 / 60, {}, size);
  }
  app::AppServices app(sc, nullptr);
  app.device().set_date(Date{2026, 1, 2});
  Engine engine(app.services(), scenes::all_scenes());
  engine.start(stretch_kind == "title" ? "TitleScene" : "MainScene");
  if (!stretch_kind.empty()) {
    const int status = stretch(desktop, engine, stretch_kind, stretch_seconds);
    std::filesystem::remove_all(data);
    return status;
  }
  for (int i = 0; i < static_cast<int>(start_at * 60); ++i) engine.run_frame(1.0 / 60, {}, size);
  std::printf("renderer %s, window %dx%d, vsync %s\n", desktop.renderer_name().c_str(), config.window.width,
              config.window.height, desktop.vsync() ? "on" : "off");

  Series idle{"idle", {}, {}}, clear{howto ? "howto" : "clear", {}, {}};
  std::vector<PointerState> script;  // the solving drags, one state per frame
  int frame = 0;
  int clear_frames = -1;
  bool cleared = false;
  Clock::time_point started;
  double cpu_started = 0;
  sdl::FrameHooks hooks;
  hooks.before = [&](double, PointerState& pointer) {
    started = Clock::now();
    cpu_started = process_cpu_seconds();
    ++frame;
    if (frame == 360 && howto) {
      // Measured from a second after the tap, when the page has popped in.
      engine.scene().find_component<HowtoButton>("howto_btn")->on_tap();
      clear_frames = -60;
      cleared = true;
    } else if (frame == 360) {
      // Plan the solving drags from where the cars stand.
      auto* gc = engine.scene().find_component<MainPuzzle>("GameController").get();
      const Board board = gc->board();
      const auto plan = solve::plan(board.cars, board.homes);
      const ScreenSize screen = engine.scene().screen();
      auto screen_of = [&](int place) {
        const Vec2 w = board.homes[place];
        return engine.scene().camera().world_to_screen({w.x, w.y, 0}, screen);
      };
      for (const auto& d : plan ? *plan : std::vector<solve::Drag>{}) {
        script.push_back({screen_of(d.from), true, true, false});
        script.push_back({screen_of(d.to), false, true, false});
        script.push_back({screen_of(d.to), false, false, true});
      }
      std::reverse(script.begin(), script.end());
    }
    if (howto && clear_frames < 0 && frame > 360) ++clear_frames;
    if (!script.empty()) {
      pointer = script.back();
      script.pop_back();
      if (script.empty()) clear_frames = 0;  // the solving drop is this frame
    }
    return clear_frames < 5 * 60;
  };
  hooks.after = [&](const Engine&, double work) {
    const double whole = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    const double cpu = process_cpu_seconds() - cpu_started;
    if (frame > 60 && frame <= 360) {
      idle.work.push_back(work * 1000);
      idle.whole.push_back(whole);
      idle.cpu_seconds += cpu;
      idle.wall_seconds += whole / 1000;
    } else if (clear_frames >= 0) {
      if (++clear_frames == 1 && !howto)
        cleared = engine.scene().find_component<MainPuzzle>("GameController")->board().clearing;
      clear.work.push_back(work * 1000);
      clear.whole.push_back(whole);
      clear.cpu_seconds += cpu;
      clear.wall_seconds += whole / 1000;
    }
  };
  if (std::getenv("TP_FRAMES_SHOT")) desktop.screenshot_at(5, std::getenv("TP_FRAMES_SHOT"));
  desktop.run(engine, hooks);
  print(idle);
  print(clear);
  if (howto)
    std::printf("how-to page open: %s\n", engine.scene().find_with_tag("howto") ? "yes" : "no");
  else
    std::printf("clear sequence ran: %s\n", cleared ? "yes" : "no");
  std::filesystem::remove_all(data);
  return cleared ? 0 : 1;
}
