// The script command `solve`: plays the current deal of the main puzzle or the picture
// puzzle to solved as a player who knows the answer would, by pointer drags only, each
// onto a direct neighbour and no farther than the drag reach. Fails (status 1) when the
// board is not solved after 40 drags, or at once when the board takes no input (a pop-up
// open, a clear running, or an ad, the consent form or a panel covering the board).
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/script_commands.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"
#include "platform/engine/visuals.h"
#include "puzzle/board_rules.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/picture_puzzle.h"
#include "puzzle/solve_planner.h"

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

// What solve needs of a board, read from whichever puzzle the scene carries: the main
// puzzle controller on "GameController" or the picture puzzle on "PuzzleDirector".
struct Board {
  std::function<bool()> alive;
  std::function<const std::vector<ObjectRef>&()> pieces;
  std::function<const std::vector<Vec2>&()> homes;
  std::function<bool()> paused;    // a pop-up is open
  std::function<bool()> clearing;  // from the solving drop until the next deal
  std::function<bool()> is_clear;
};

template <typename Puzzle>
Board board_of(ComponentRef<Puzzle> p) {
  return {[p] { return static_cast<bool>(p); },
          [p]() -> const std::vector<ObjectRef>& { return p->pieces; },
          [p]() -> const std::vector<Vec2>& { return p->startPositions; },
          [p] {
            if constexpr (requires { p->popup_on; }) {
              return p->popup_on;
            } else {
              (void)p;
              return false;
            }
          },
          [p] { return p->sorotta_on; },
          [p] { return p->all_cars_home(); }};
}

std::optional<Board> find_board(Scene& scene) {
  if (auto c = scene.find_component<MainPuzzle>("GameController")) return board_of(c);
  if (auto d = scene.find_component<PicturePuzzle>("PuzzleDirector")) return board_of(d);
  return std::nullopt;
}

CommandResult solve(ScriptContext& ctx, std::string_view args) {
  if (!args.empty()) return CommandResult::bad_line("solve takes no arguments");
  std::optional<Board> board = find_board(ctx.scene());
  if (!board) return CommandResult::failed("solve: no GameController or PuzzleDirector in this scene");
  if (board->paused()) return CommandResult::failed("solve: the board is paused by a pop-up");
  if (board->clearing()) return CommandResult::failed("solve: a clear is running; the board takes no input");

  for (int drags = 1; drags <= kMaxDrags; ++drags) {
    std::vector<Vec2> positions;
    for (ObjectRef piece : board->pieces()) positions.push_back(piece ? piece->position().xy() : Vec2{1e9f, 1e9f});
    const std::vector<Vec2>& homes = board->homes();
    auto plan = solve::plan(positions, homes);
    if (!plan) return CommandResult::failed("solve: the cars do not stand one each on their home places");
    // All home already (a deal can come out so): the first drop that keeps them reports it.
    const solve::Drag next = plan->empty() ? solve::Drag{0, 0} : plan->front();
    const Vec2 from = homes[next.from];
    const Vec2 at = ctx.scene().camera().world_to_screen({from.x, from.y, 0}, ctx.scene().screen());
    const ObjectRef control = control_at(ctx.scene(), at);
    ObjectRef over = interface_at(ctx.scene(), at);
    if (!over && control && control->get<Button>()->shields_pointer) over = control;
    if (over) return CommandResult::failed("solve: " + over->name() + " covers the board; it takes the presses");
    drag(ctx, from, within_reach(from, homes[next.to]));
    if (!board->alive()) return CommandResult::failed("solve: the scene changed during the drags");
    if (board->clearing() && board->is_clear()) {
      ctx.services().events.emit(EventKind::Info,
                                 "solve: solved in " + std::to_string(drags) + (drags == 1 ? " drag" : " drags"));
      return CommandResult::ok();
    }
    if (board->paused()) return CommandResult::failed("solve: the board was paused by a pop-up");
  }
  return CommandResult::failed("solve: the board is not solved after " + std::to_string(kMaxDrags) + " drags");
}

}  // namespace

void add_solve_command(ScriptCommands& commands) { commands.add("solve", solve); }

}  // namespace tp::app
