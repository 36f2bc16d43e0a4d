// The script command `solve`: plays the current deal of the main puzzle or the picture
// puzzle to solved as a player who knows the answer would, by pointer drags only, each
// onto a direct neighbour and no farther than the drag reach. Fails (status 1) when the
// board is not solved after 40 drags, or at once when the board takes no input (a pop-up
// open, a clear running, or an ad, the consent form or a panel covering the board).
#include <optional>

#include "app/script_commands.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"
#include "platform/engine/visuals.h"
#include "puzzle/board.h"
#include "puzzle/board_director.h"
#include "puzzle/board_rules.h"
#include "puzzle/solve_planner.h"

namespace tp::app {
namespace {

constexpr int kMaxDrags = 40;
constexpr int kMoveFrames = 4;  // as the built-in drag: press, four steps, release
constexpr double kFramesPerDrag = kMoveFrames + 2;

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

CommandResult solve(ScriptContext& ctx, std::string_view args) {
  if (!args.empty()) return CommandResult::bad_line("solve takes no arguments");
  // The main puzzle on "GameController" or the picture puzzle on "PuzzleDirector".
  const ComponentRef<BoardDirector> director = find_board_director(ctx.scene());
  if (!director) return CommandResult::failed("solve: no GameController or PuzzleDirector in this scene");
  Board board = director->board();
  if (board.paused) return CommandResult::failed("solve: the board is paused by a pop-up");
  if (board.clearing) return CommandResult::failed("solve: a clear is running; the board takes no input");

  for (int drags = 1; drags <= kMaxDrags; ++drags) {
    const std::optional<solve::Drag> next = board.next_drag();
    if (!next) return CommandResult::failed("solve: the cars do not stand one each on their home places");
    const Vec2 from = board.homes[next->from];
    const Vec2 at = ctx.scene().camera().world_to_screen({from.x, from.y, 0}, ctx.scene().screen());
    const ObjectRef control = control_at(ctx.scene(), at);
    ObjectRef over = interface_at(ctx.scene(), at);
    if (!over && control && control->get<Button>()->shields_pointer) over = control;
    if (over) return CommandResult::failed("solve: " + over->name() + " covers the board; it takes the presses");
    drag(ctx, from, board::within_reach(from, board.homes[next->to]));
    if (!director) return CommandResult::failed("solve: the scene changed during the drags");
    board = director->board();
    if (board.clearing && board.solved()) {
      ctx.services().events.emit(EventKind::Info,
                                 "solve: solved in " + std::to_string(drags) + (drags == 1 ? " drag" : " drags"));
      return CommandResult::ok();
    }
    if (board.paused) return CommandResult::failed("solve: the board was paused by a pop-up");
  }
  return CommandResult::failed("solve: the board is not solved after " + std::to_string(kMaxDrags) + " drags");
}

}  // namespace

void add_solve_command(ScriptCommands& commands) {
  commands.add("solve", solve, [](std::string_view, int) { return kMaxDrags * kFramesPerDrag; });
}

}  // namespace tp::app
