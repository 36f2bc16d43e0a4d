// The monkey: random taps, drags and releases at random points and on random cars, random
// calls of the operations the game's controls use (monkey_calls.h), random restarts,
// focus changes and presses of the back key, played through the headless runner on the
// real scenes. After every step it checks what must always hold:
//   - a board at rest (either puzzle's: no car held, no clear running) has its nine cars
//     one each on the nine home places;
//   - the pause flag is set exactly while a pausing pop-up is open, and the gate closed by
//     a clear opens again within the clear's five seconds;
//   - `solve` solves whenever the board takes input (tried at random, and at the end).
// The steps come from a seeded generator, so a failure is replayed by its seed:
//   monkey [--scene NAME] [--seed N] [--steps N] [--stay] [--trace]
// --stay: every restart opens NAME again instead of the intro, and a step that has led
// out of NAME (the title's start button) is followed by a restart, so that a run spends
// its steps in the scene it starts in.
// prints one summary line (steps, frames, peak memory) or the failure with its seed.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "app/runner.h"
#include "app/script_commands.h"
#include "monkey_calls.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"
#include "platform/engine/visuals.h"
#include "puzzle/board_director.h"

namespace tp::monkey {
namespace {

namespace fs = std::filesystem;
using app::CommandResult;

// What the last check saw, for the generator to pick valid steps from.
struct Seen {
  std::string scene;
  std::vector<std::string> calls;    // "SELECTOR.METHOD" lines possible now
  std::vector<std::string> cars;     // active car names
  std::vector<Vec2> car_screen;      // their screen positions
  std::vector<std::string> buttons;  // names of active controls
  bool board_open = false;           // the main board takes input and is at rest
  double clear_since = -1;           // scene time the gate closed for a clear
  double last_time = 0;
  std::uint64_t checks = 0;
  std::map<std::string, std::uint64_t> steps_in;  // steps played in each scene
};

std::string number(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}

// Pausing pop-ups in the scene: all of them, and those past their first frame.
struct OpenPopups {
  int all = 0;
  int started = 0;
  std::string names;  // "tag/component" of each, for a failure's message
};
OpenPopups pausing_popups_open(Scene& scene) {
  OpenPopups open;
  for (const PausingPopup& p : kPausingPopups)
    for (ObjectRef o : scene.find_all_with_tag(p.tag))
      for (const auto& c : o->components())
        if (c->class_name() == p.component) {
          ++open.all;
          if (c->started()) ++open.started;
          open.names += " " + std::string(p.tag) + "/" + std::string(p.component);
        }
  return open;
}

// The invariants, as a script command run after every step.
CommandResult check(app::ScriptContext& ctx, Seen& seen) {
  Scene& scene = ctx.scene();
  ++seen.checks;
  if (scene.time() < seen.last_time || scene.name() != seen.scene) seen.clear_since = -1;  // a new scene
  seen.last_time = scene.time();
  seen.scene = scene.name();
  ++seen.steps_in[seen.scene];

  seen.calls.clear();
  for (const Call& c : kCalls) {
    if (!c.scene.empty() && c.scene != seen.scene) continue;
    std::string why;
    if (ctx.select(c.selector, why)) seen.calls.push_back(std::string(c.selector) + "." + std::string(c.method));
  }
  seen.buttons.clear();
  scene.for_each_object([&](GameObject& o) {
    if (o.active_in_hierarchy() && o.get<Button>() && o.name().find_first_of(" []#@.") == std::string::npos)
      seen.buttons.push_back(o.name());
  });

  seen.cars.clear();
  seen.car_screen.clear();
  seen.board_open = false;
  const ComponentRef<BoardDirector> director = find_board_director(scene);  // either puzzle
  if (!director) return CommandResult::ok();
  const Board board = director->board();
  for (std::size_t i = 0; i < board.cars.size(); ++i)
    if (board.shown[i]) {
      seen.cars.push_back(board.names[i]);
      seen.car_screen.push_back(scene.camera().world_to_screen({board.cars[i].x, board.cars[i].y, 0}, scene.screen()));
    }

  // The pause flag and what is open. The opener may set the flag (the settings menu) or
  // the pop-up on its first frame (the how-to): a pop-up counts as open from its creation
  // for "nothing open, yet paused", and from its first frame for "open, yet not paused"
  // (the board reads no input before that frame's first-frame steps). A pop-up opened
  // over another and closed again leaves the first one's pause standing.
  const OpenPopups open = pausing_popups_open(scene);
  if (open.all == 0 && board.paused)
    return CommandResult::failed("the pause flag is set but no pausing pop-up is open: the board stays frozen");
  if (open.started > 0 && !board.paused)
    return CommandResult::failed(
        "a pausing pop-up is open but the pause flag is clear: the board takes input under it (open:" + open.names +
        ")");

  // The gate of a clear opens again with the next deal, five seconds after the drop.
  if (board.clearing) {
    if (seen.clear_since < 0) seen.clear_since = scene.time();
    if (scene.time() - seen.clear_since > 5.5)
      return CommandResult::failed("the board's gate has stayed closed for " + number(scene.time() - seen.clear_since) +
                                   " s since a clear");
  } else {
    seen.clear_since = -1;
  }

  // A board at rest: every car on a home place of its own.
  const bool at_rest = !board.clearing && !board.held && board.cars.size() == board.homes.size();
  if (at_rest) {
    const std::vector<int> places = board.places(0.01f);
    std::vector<bool> taken(board.homes.size(), false);
    for (std::size_t i = 0; i < board.cars.size(); ++i) {
      if (board.cars[i] == Board::kGone) return CommandResult::failed("car " + std::to_string(i + 1) + " is gone");
      const Vec2 at = board.cars[i];
      if (places[i] < 0)
        return CommandResult::failed(board.names[i] + " stands at (" + number(at.x) + ", " + number(at.y) +
                                     "), on no home place, while the board is at rest");
      const auto home = static_cast<std::size_t>(places[i]);
      if (taken[home]) return CommandResult::failed("two cars stand on home place " + std::to_string(home + 1));
      taken[home] = true;
    }
  }
  // A shown interstitial, a panel (the network alert's, the level-cap notice) or any
  // control that shields the pointer over a home place takes the presses meant for the
  // cars.
  bool covered = false;
  for (const Vec2& home : board.homes) {
    const Vec2 at = scene.camera().world_to_screen({home.x, home.y, 0}, scene.screen());
    const ObjectRef over = control_at(scene, at);
    if (interface_at(scene, at) || (over && over->get<Button>() && over->get<Button>()->shields_pointer))
      covered = true;
  }
  seen.board_open = at_rest && !board.paused && open.all == 0 && !covered;  // a pop-up just made pauses it next frame
  return CommandResult::ok();
}

// Makes the script on demand: a step, then "monkey-check", until the steps are done.
class Generator {
 public:
  // `stay`: the scene to come back to (by a restart) whenever a step has left it.
  Generator(std::uint64_t seed, std::uint64_t steps, const Seen& seen, std::string stay)
      : rng_(seed), steps_(steps), seen_(seen), stay_(std::move(stay)) {}

  // The next line, or false at the end.
  bool next(std::string& line) {
    if (pending_.empty()) {
      if (done_ == steps_) {
        if (finished_) return false;
        finished_ = true;
        // The last word: a board that takes input must still be solvable.
        if (seen_.board_open) pending_.push_back("solve");
        pending_.push_back("monkey-check");
        if (pending_.empty()) return false;
      } else {
        ++done_;
        if (!stay_.empty() && !seen_.scene.empty() && seen_.scene != stay_) {
          pending_.push_back("restart");
          frames(1);
        } else {
          step();
        }
        pending_.push_back("monkey-check");
      }
    }
    line = std::move(pending_.front());
    pending_.pop_front();
    recent_.push_back(line);
    if (recent_.size() > 40) recent_.pop_front();
    return true;
  }
  std::uint64_t steps_done() const { return done_; }
  const std::deque<std::string>& recent() const { return recent_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  std::string point() {
    // Mostly on the screen, sometimes just off it.
    const double x = std::uniform_real_distribution<double>(-40, 1960)(rng_);
    const double y = std::uniform_real_distribution<double>(-40, 1120)(rng_);
    return number(x) + " " + number(y);
  }
  std::string car_point() {
    if (seen_.car_screen.empty()) return point();
    const Vec2 p = seen_.car_screen[static_cast<std::size_t>(pick(static_cast<int>(seen_.car_screen.size())))];
    const double jx = std::uniform_real_distribution<double>(-60, 60)(rng_);
    const double jy = std::uniform_real_distribution<double>(-60, 60)(rng_);
    return number(p.x + jx) + " " + number(p.y + jy);
  }
  void frames(int n) { pending_.push_back("frames " + std::to_string(n)); }

  void step() {
    const int roll = pick(1000);
    if (roll < 200) {  // a tap somewhere
      pending_.push_back("press " + point());
      frames(1 + pick(3));
      pending_.push_back("release");
      frames(1);
    } else if (roll < 420) {  // a drag from a car (or anywhere) to anywhere
      pending_.push_back("press " + (chance(0.8) ? car_point() : point()));
      frames(1);
      for (int k = pick(6); k >= 0; --k) {
        pending_.push_back("move " + (chance(0.5) ? car_point() : point()));
        frames(1 + pick(2));
      }
      pending_.push_back("release");
      frames(1);
    } else if (roll < 560 && seen_.cars.size() >= 2) {  // a drag from car to car
      const auto& a = seen_.cars[static_cast<std::size_t>(pick(static_cast<int>(seen_.cars.size())))];
      const auto& b = seen_.cars[static_cast<std::size_t>(pick(static_cast<int>(seen_.cars.size())))];
      pending_.push_back("drag " + a + " " + b);
    } else if (roll < 600 && !seen_.cars.empty()) {
      pending_.push_back("tap " + seen_.cars[static_cast<std::size_t>(pick(static_cast<int>(seen_.cars.size())))]);
    } else if (roll < 640) {  // a release with nothing pressed, or a press left for later
      pending_.push_back(chance(0.5) ? "release" : "press " + point());
      frames(1);
      if (!chance(0.3)) {
        pending_.push_back("release");
        frames(1);
      }
    } else if (roll < 700 && !seen_.buttons.empty()) {
      pending_.push_back("tap " +
                         seen_.buttons[static_cast<std::size_t>(pick(static_cast<int>(seen_.buttons.size())))]);
    } else if (roll < 800 && !seen_.calls.empty()) {
      pending_.push_back("call " + seen_.calls[static_cast<std::size_t>(pick(static_cast<int>(seen_.calls.size())))]);
      if (chance(0.5)) frames(1);
    } else if (roll < 830 && seen_.board_open) {
      pending_.push_back("solve");
    } else if (roll < 842) {
      pending_.push_back(chance(0.5) ? "focus off" : "focus on");
      frames(1 + pick(5));
    } else if (roll < 850) {  // the back key (Escape): closes the topmost pop-up
      pending_.push_back("back");
    } else if (roll < 858) {
      pending_.push_back("restart");
      frames(1);
    } else {
      frames(chance(0.1) ? 120 + pick(300) : 1 + pick(30));
    }
  }

  std::mt19937_64 rng_;
  std::uint64_t steps_;
  std::uint64_t done_ = 0;
  bool finished_ = false;
  const Seen& seen_;
  const std::string stay_;
  std::deque<std::string> pending_;
  std::deque<std::string> recent_;
};

// An input stream whose lines are made as the runner reads them, after the previous
// step's check has run.
class GeneratedScript : public std::streambuf {
 public:
  explicit GeneratedScript(Generator& g) : g_(g) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::string line;
    if (!g_.next(line)) return traits_type::eof();
    buffer_ = std::move(line) + "\n";
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  Generator& g_;
  std::string buffer_;
};

class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

int run(int argc, char** argv) {
  std::string scene = "MainScene";
  std::uint64_t seed = 1;
  std::uint64_t steps = 2000;
  bool trace = false;
  bool stay = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "monkey: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--scene")
      scene = value();
    else if (a == "--seed")
      seed = std::stoull(value());
    else if (a == "--steps")
      steps = std::stoull(value());
    else if (a == "--trace")
      trace = true;
    else if (a == "--stay")
      stay = true;
    else {
      std::cerr << "usage: monkey [--scene NAME] [--seed N] [--steps N] [--stay] [--trace]\n";
      return 2;
    }
  }

  const fs::path data = fs::temp_directory_path() / ("tp-monkey-" + std::to_string(::getpid()));
  fs::remove_all(data);
  Seen seen;
  // The scene goes into the generator's seed: the intro moves on to the title at once, so
  // the same seed would otherwise play the same steps from both.
  std::uint64_t mixed = seed;
  for (char c : scene) mixed = (mixed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  Generator generator(mixed, steps, seen, stay ? scene : std::string());
  app::HeadlessRun run;
  run.options.seed = seed;
  run.options.date = Date{2026, 4, 1};
  run.options.language = seed % 2 ? "ja" : "en";
  run.options.scene = scene;
  if (stay) run.restart_scene = scene;
  run.assets_dir = TP_SOURCE_ASSETS;
  run.data_dir = data;
  run.commands = app::extra_script_commands();
  run.commands.add("monkey-check", [&seen](app::ScriptContext& ctx, std::string_view) { return check(ctx, seen); });

  GeneratedScript source(generator);
  std::istream script(&source);
  NullBuffer null;
  std::ostream quiet(&null);
  std::ostringstream err;
  const int status = app::run_headless(run, script, trace ? std::cout : quiet, err);
  std::error_code ec;
  fs::remove_all(data, ec);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  if (status != 0) {
    std::cerr << "monkey: FAILED in " << scene << " with seed " << seed << " at step " << generator.steps_done() << ": "
              << err.str() << "monkey: replay with: monkey --scene " << scene << " --seed " << seed << " --steps "
              << generator.steps_done() << (stay ? " --stay" : "") << " --trace\nmonkey: the last lines played:\n";
    for (const auto& line : generator.recent()) std::cerr << "  " << line << '\n';
    return 1;
  }
  std::cout << "monkey: " << scene << (stay ? " (staying)" : "") << " seed " << seed << ": " << generator.steps_done()
            << " steps (";
  for (const auto& [name, n] : seen.steps_in)
    std::cout << (name == seen.steps_in.begin()->first ? "" : ", ") << name << " " << n;
  std::cout << "), peak RSS " << usage.ru_maxrss << " KiB\n";
  return 0;
}

}  // namespace
}  // namespace tp::monkey

int main(int argc, char** argv) { return tp::monkey::run(argc, argv); }
