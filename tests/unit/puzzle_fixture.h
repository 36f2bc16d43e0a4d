// The real main scene driven frame by frame for the puzzle tests: pointer drags in
// world units, the board read as "which home place does each car stand on", restarts
// on the same save file, and a solver that plays only by drags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/view.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/solve_planner.h"
#include "scenes/scene_list.h"
#include "test_world.h"

namespace tp::test {

struct PuzzleGame : TestServices {
  static constexpr double kStep = 1.0 / 60;
  ScreenSize screen{1920, 1080};
  std::unique_ptr<Engine> engine;
  ComponentRef<MainPuzzle> controller;

  // Every event with the scene time of the frame it came in.
  struct TimedEvent {
    double time;
    Event event;
  };
  std::vector<TimedEvent> timed;

  static constexpr const char* kBannerUnit = "unit-banner";
  static constexpr const char* kInterstitialUnit = "unit-interstitial";
  // What the ads network prints when the game shows an interstitial.
  static constexpr const char* kInterstitialShow = "interstitial show unit-interstitial";

  // Short unit identifiers, so the tests read the ad lines at a glance.
  void set_test_units() {
    settings.set("banner_unit", std::string(kBannerUnit));
    settings.set("banner_unit_test", std::string("unit-banner-test"));
    settings.set("interstitial_unit", std::string(kInterstitialUnit));
    settings.set("interstitial_unit_test", std::string("unit-interstitial-test"));
  }

  explicit PuzzleGame(bool start_now = true) {
    set_test_units();
    // A player who has started before, on another day: the start-day how-to stays shut
    // and the board takes input from the first frame (howto tests open it themselves).
    save.set_int("kidouCount", 1);
    save.set_date("todayNow", Date{2000, 1, 1});
    recorder.clear();
    events.subscribe([this](const Event& e) { timed.push_back({engine ? engine->scene().time() : -1, e}); });
    if (start_now) start();
  }
  // The scene goes first: its components still emit events (an ad destroyed) as they go.
  ~PuzzleGame() { engine.reset(); }
  // The times at which this event came, in order.
  std::vector<double> times_of(EventKind kind, std::string_view text) const {
    std::vector<double> out;
    for (const auto& t : timed)
      if (t.event.kind == kind && t.event.text == text) out.push_back(t.time);
    return out;
  }
  // The time of the frame that has just run.
  double last_frame_time() { return now() - kStep; }
  // A restart comes on the next day, so the start-day how-to stays shut after it too
  // (the start-day tests turn this off to restart on days of their choosing).
  bool next_day_at_restart = true;
  // Builds the main scene anew on the same save file, as a restart of the app does.
  void start() {
    if (engine && next_day_at_restart) {
      constexpr std::int64_t kTicksPerDay = 864000000000;
      device.set_date(Date::from_ticks(device.local_date().ticks() + kTicksPerDay));
    }
    engine.reset();
    engine = std::make_unique<Engine>(services, scenes::all_scenes());
    engine->start("MainScene");
    controller = scene().find_component<MainPuzzle>("GameController");
    frame();  // the controller's first frame: load and deal
  }

  Scene& scene() { return engine->scene(); }
  MainPuzzle& gc() { return *controller; }
  double now() { return scene().time(); }

  void frame(PointerState p = {}) { engine->run_frame(kStep, p, screen); }
  void wait(double seconds) {
    const double end = now() + seconds - 1e-9;
    while (now() < end) frame();
  }
  // Runs frames until the next frame would be at or after `t` (scene time).
  void run_until(double t) {
    while (now() + 1e-9 < t) frame();
  }

  Vec2 to_screen(Vec2 world) { return scene().camera().world_to_screen({world.x, world.y, 0}, screen); }
  // One drag: press at `from`, one held frame at `to`, release there (world units).
  void drag(Vec2 from, Vec2 to) {
    frame({to_screen(from), true, true, false});
    frame({to_screen(to), false, true, false});
    frame({to_screen(to), false, false, true});
  }
  void drag_car(int car, Vec2 to) { drag(position(car), to); }

  // Puts car i on home place place_of_car[i], at rest.
  void set_places(const std::vector<int>& place_of_car) {
    std::vector<Vec2> at;
    for (int place : place_of_car) at.push_back(home(place));
    gc().place_cars(at);
  }
  static std::vector<int> identity() { return {0, 1, 2, 3, 4, 5, 6, 7, 8}; }
  // All home but the last two cars swapped: unsolved, and a drop elsewhere keeps it so.
  static std::vector<int> last_two_swapped() { return {0, 1, 2, 3, 4, 5, 6, 8, 7}; }

  Vec2 position(int car) { return gc().board().cars[car]; }
  Vec2 home(int place) { return gc().board().homes[place]; }
  std::vector<Vec2> positions() {
    std::vector<Vec2> out;
    for (int i = 0; i < 9; ++i) out.push_back(position(i));
    return out;
  }
  // For each car the home place it stands on exactly (within 1e-4), or -1.
  std::vector<int> places() {
    std::vector<int> out;
    for (int car = 0; car < 9; ++car) {
      int found = -1;
      for (int p = 0; p < 9; ++p)
        if (distance_xy({position(car).x, position(car).y, 0}, {home(p).x, home(p).y, 0}) < 1e-4f) found = p;
      out.push_back(found);
    }
    return out;
  }
  // True when the nine cars stand one each on the nine home places.
  bool is_permutation_of_homes() {
    std::vector<int> p = places();
    std::vector<bool> seen(9, false);
    for (int place : p) {
      if (place < 0 || seen[place]) return false;
      seen[place] = true;
    }
    return true;
  }
  // Plays the deal to the solving drop by neighbour drags (a put-back when all are home).
  int solve() {
    auto plan = solve::plan(positions(), gc().board().homes);
    if (!plan) return -1;
    if (plan->empty()) {
      drag(home(0), home(0));
      return 1;
    }
    for (const solve::Drag& d : *plan) drag(home(d.from), home(d.to));
    return static_cast<int>(plan->size());
  }
  // Solves and lets the clear sequence run to the next deal.
  void clear_one() {
    solve();
    wait(5.05);
  }

  // Taps the close button of the interstitial on screen, then waits for the next one to load.
  void close_interstitial() {
    frame();  // a showing asked for just now is drawn at the next frame
    ObjectRef close = scene().find("AdCloseButton");
    if (!close) return;
    const Vec2 at = screen_position(scene(), *close);
    frame({at, true, true, false});
    frame({at, false, false, true});
    wait(0.2);
  }

  std::vector<std::string> lines(EventKind kind) const { return recorder.lines(kind); }
  int count(EventKind kind, std::string_view text) const {
    int n = 0;
    for (const auto& e : recorder.events) n += e.kind == kind && e.text == text;
    return n;
  }
  std::string text_of(std::string_view name) { return scene().find_any(name)->get<Text>()->text; }
  bool active(std::string_view name) { return scene().find_any(name)->active_self(); }
};

}  // namespace tp::test
