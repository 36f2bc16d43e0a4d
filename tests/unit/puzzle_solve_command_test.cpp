// The script command `solve`, run against the real main scene through a small stand-in
// for the runner: it solves deals of every level by drags alone and says when it cannot.
#include <gtest/gtest.h>

#include "ads/ad_interstitial.h"
#include "app/script_commands.h"
#include "puzzle_fixture.h"

namespace tp::app {
// Declared by hand so that run_solve can register the command itself; the parameter type must
// match the definition or the test will not link.
void add_solve_command(ScriptCommands& commands);
}

namespace tp {
namespace {

// Keeps the game by reference, so the game must outlive it. The pointer set by a command stays in
// force over later run_frames calls until it is set again.
struct StandInRunner : app::ScriptContext {
  explicit StandInRunner(test::PuzzleGame& g) : game(g) {}
  Engine& engine() override { return *game.engine; }
  void run_frames(int count) override {
    for (int i = 0; i < count; ++i) {
      game.frame(pointer);
      // Press and release edges last one frame: with three frames run after a press, the first
      // sees went_down and the other two see only what else was set.
      pointer.went_down = pointer.went_up = false;
      ++frames_run;
    }
  }
  int fps() const override { return 60; }
  void set_pointer(const PointerState& p) override { pointer = p; }
  ObjectRef select(std::string_view, std::string& why) override {
    why = "not used";
    return {};
  }
  test::PuzzleGame& game;
  PointerState pointer;
  int frames_run = 0;
};

// Registration must come before the lookup, whose result is dereferenced at once.
app::CommandResult run_solve(StandInRunner& runner, std::string_view args = "") {
  app::ScriptCommands commands;
  app::add_solve_command(commands);
  return (*commands.find("solve"))(runner, args);
}

TEST(SolveCommand, SolvesDealsOfEveryLevelByDragsAlone) {
  for (int level : {1, 4, 8}) {
    test::PuzzleGame g(false);
    g.save.set_int("level_save", level);
    g.start();
    StandInRunner runner(g);
    for (int deal = 0; deal < 40; ++deal) {
      // The recorder's count runs on over the deals, so each deal is judged by the difference.
      const int po_before = g.count(EventKind::Sound, "po");
      runner.frames_run = 0;
      app::CommandResult r = run_solve(runner);
      ASSERT_EQ(r.status, app::CommandResult::Status::Ok) << "level " << level << " deal " << deal << ": " << r.message;
      EXPECT_TRUE(g.gc().board().solved());
      EXPECT_TRUE(g.gc().board().clearing);
      // A drag takes six frames, so ten drags give 60 frames and ten sounds; a missed car would
      // add frames without a sound.
      EXPECT_EQ(runner.frames_run, 6 * (g.count(EventKind::Sound, "po") - po_before)) << "every drag picked up a car";
      EXPECT_LE(runner.frames_run, 6 * 22);
      // Lets the clear end, since solve refuses while one is running.
      g.wait(5.05);
      g.close_interstitial();  // from level 3 on a level-up shows one
    }
    EXPECT_EQ(g.count(EventKind::Log, "クリア！"), 40);
  }
}

TEST(SolveCommand, RefusesWhenTheBoardTakesNoInput) {
  test::PuzzleGame g;
  StandInRunner runner(g);
  // A stray argument is a BadLine, while a board that cannot be played gives Failed.
  EXPECT_EQ(run_solve(runner, "now").status, app::CommandResult::Status::BadLine);
  g.gc().raise_pause();
  app::CommandResult paused = run_solve(runner);
  EXPECT_EQ(paused.status, app::CommandResult::Status::Failed);
  EXPECT_NE(paused.message.find("paused"), std::string::npos);
  g.gc().clear_pause();
  ASSERT_EQ(run_solve(runner).status, app::CommandResult::Status::Ok);
  EXPECT_EQ(run_solve(runner).status, app::CommandResult::Status::Failed) << "a clear is running";
}

TEST(SolveCommand, RefusesWhileAnAdCoversTheBoard) {
  test::PuzzleGame g;
  StandInRunner runner(g);
  g.wait(0.2);
  g.gc().adMobScript();  // the puzzle's connection to the interstitial
  g.frame();
  app::CommandResult covered = run_solve(runner);
  EXPECT_EQ(covered.status, app::CommandResult::Status::Failed);
  // Failed also stands for a pause or a running clear, so the message tells which refusal this
  // was.
  EXPECT_NE(covered.message.find("covers the board"), std::string::npos) << covered.message;
  g.close_interstitial();
  EXPECT_EQ(run_solve(runner).status, app::CommandResult::Status::Ok);
}

}  // namespace
}  // namespace tp
