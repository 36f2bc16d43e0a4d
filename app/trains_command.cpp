// The script command `trains SECONDS`: runs that many seconds of frames, as `wait`
// does, and reports the passing trains behind the board: first those already on their
// way, then each train that sets off and each that arrives, and at the end how many are
// still on their way. Each line names the train's template, its mover and travel time,
// and its x under the trains' parent. Reported after the frame in which it happened,
// so a line carries the time of the next frame, as every command's lines do.
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/script_commands.h"
#include "decor/passing_train_movers.h"
#include "decor/passing_trains.h"
#include "platform/engine/scene.h"
#include "platform/headless/script.h"

namespace tp::app {
namespace {

struct Seen {
  ObjectRef train;
  std::string name;
};

std::string describe(GameObject& train, const PassingTrainMover& mover) {
  char text[160];
  std::snprintf(text, sizeof text, "%s (%s, %g s) at x %g", train.name().c_str(),
                std::string(mover.class_name()).c_str(), static_cast<double>(mover.travel_seconds()),
                std::round(train.local_position().x * 10) / 10);
  return text;
}

CommandResult trains(ScriptContext& ctx, std::string_view args) {
  const auto seconds = script::parse_number(args);
  if (!seconds || *seconds < 0) return CommandResult::bad_line("trains takes a number of seconds, 0 or more");
  auto source = ctx.scene().find_component<PassingTrains>("Ushirodensha");
  if (!source) return CommandResult::failed("trains: no Ushirodensha in this scene");
  const ObjectRef canvas = source->canvas;
  auto say = [&](const std::string& line) { ctx.services().events.emit(EventKind::Info, "trains: " + line); };

  std::vector<Seen> seen;
  auto look = [&](const char* verb) {
    for (auto it = seen.begin(); it != seen.end();) {
      if (it->train) {
        ++it;
        continue;
      }
      say(it->name + " arrives");
      it = seen.erase(it);
    }
    if (!canvas) return;
    for (ObjectRef child : canvas->children()) {
      const auto* mover = child->get<PassingTrainMover>();
      if (!mover) continue;
      bool known = false;
      for (const Seen& s : seen) known = known || s.train == child;
      if (known) continue;
      seen.push_back({child, child->name()});
      say(describe(*child, *mover) + verb);
    }
  };

  look(", on its way");
  const int frames = static_cast<int>(std::ceil(*seconds * ctx.fps() - 1e-6));
  for (int i = 0; i < frames; ++i) {
    ctx.run_frames(1);
    if (!source) return CommandResult::failed("trains: the scene changed");
    look(", sets off");
  }
  std::string still;
  for (const Seen& s : seen)
    if (auto* mover = s.train->get<PassingTrainMover>()) still += "; " + describe(*s.train, *mover);
  say(std::to_string(seen.size()) + " on the way" + still);
  return CommandResult::ok();
}

}  // namespace

void add_trains_command(ScriptCommands& commands) {
  // As many frames as `wait SECONDS`; one that asks for more than a script may play is
  // refused before it runs.
  commands.add("trains", trains, [](std::string_view args, int fps) {
    const auto seconds = script::parse_number(args);
    return seconds && *seconds > 0 ? std::ceil(*seconds * fps - 1e-6) : 0.0;
  });
}

}  // namespace tp::app
