// The script command `solve`: plays the current deal to solved as a player who knows
// the answer would, by pointer drags only, each onto a direct neighbour and no farther
// than the drag reach. Fails (status 1) when the board is not solved after 40 drags,
// or at once when the board takes no input (a pop-up open, a clear running, or an ad or
// the consent form covering the board).
#include <algorithm>
#include <cmath>

#include "app/script_commands.h"
#include "platform/scene.h"
#include "puzzle/board_rules.h"
#include "puzzle/game_controller_script.h"
#include "puzzle/solve_planner.h"
#include "platform/view.h"
#include "platform/visuals.h"

namespace tp::app {
namespace {

constexpr int kMaxDrags = 40;
constexpr int kMoveFrames = 4;  // as the built-in drag: press, four steps, release

// Press at `from`, slide to `to` in even steps, release there (world units).
void drag(ScriptContext& ctx, Vec2 from, Vec2 to) {
  auto screen = [&](Vec2 w) { return ctx.scene().camera().world_to_screen({w.x, w.y, 0}, ctx.scene().screen()); };
  ctx.set_pointer({screen(from), true, true, false});
  ctx.run_frames(1);
  for (int step = 1; step <= kMoveFrames; ++step) {
    const float f = static_cast<float>(step) / kMoveFrames;
    ctx.set_pointer({screen(from + (to - from) * f), false, true, false});
    ctx.run_frames(1);
  }
  ctx.set_pointer({screen(to), false, false, true});
  ctx.run_frames(1);
}

// The pointer's end point for a drag towards `to`: along one axis, within the reach.
Vec2 within_reach(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  if (std::abs(d.x) > std::abs(d.y)) return {from.x + std::clamp(d.x, -board::kReachX, board::kReachX), from.y};
  return {from.x, from.y + std::clamp(d.y, -board::kReachY, board::kReachY)};
}

CommandResult solve(ScriptContext& ctx, std::string_view args) {
  if (!args.empty()) return CommandResult::bad_line("solve takes no arguments");
  auto controller = ctx.scene().find_component<GameControllerScript>("GameController");
  if (!controller) return CommandResult::failed("solve: no GameController in this scene");
  if (controller->popup_on) return CommandResult::failed("solve: the board is paused by a pop-up");
  if (controller->sorotta_on) return CommandResult::failed("solve: a clear is running; the board takes no input");

  for (int drags = 1; drags <= kMaxDrags; ++drags) {
    GameControllerScript& c = *controller;
    std::vector<Vec2> positions;
    for (ObjectRef piece : c.pieces) positions.push_back(piece ? piece->position().xy() : Vec2{1e9f, 1e9f});
    auto plan = solve::plan(positions, c.startPositions);
    if (!plan) return CommandResult::failed("solve: the cars do not stand one each on their home places");
    // All home already (a deal can come out so): the first drop that keeps them reports it.
    const solve::Drag next = plan->empty() ? solve::Drag{0, 0} : plan->front();
    const Vec2 from = c.startPositions[next.from];
    const ObjectRef over = control_at(ctx.scene(), ctx.scene().camera().world_to_screen({from.x, from.y, 0}, ctx.scene().screen()));
    if (over && over->get<Button>()->shields_pointer)
      return CommandResult::failed("solve: " + over->name() + " covers the board; it takes the presses");
    drag(ctx, from, within_reach(from, c.startPositions[next.to]));
    if (!controller) return CommandResult::failed("solve: the scene changed during the drags");
    if (controller->sorotta_on && controller->IsClear()) {
      ctx.services().events.emit(EventKind::Info, "solve: solved in " + std::to_string(drags) +
                                                      (drags == 1 ? " drag" : " drags"));
      return CommandResult::ok();
    }
    if (controller->popup_on) return CommandResult::failed("solve: the board was paused by a pop-up");
  }
  return CommandResult::failed("solve: the board is not solved after " + std::to_string(kMaxDrags) + " drags");
}

}  // namespace

void add_solve_command(ScriptCommands& commands) { commands.add("solve", solve); }

}  // namespace tp::app
