// From the first scene to a puzzle that deals, with the real main scene.
#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "puzzle/main_puzzle.h"

namespace tp {
namespace {

TEST(LaunchFlow, FirstAndroidLaunchReachesADealtBoardUnderTheHowTo) {
  test::LaunchGame g(RuntimePlatform::Android, "ja");
  g.start(/*real_main_scene=*/true);
  g.frames(5);
  ASSERT_EQ(g.scene_name(), "TitleScene");
  ASSERT_TRUE(g.tap("start_btn_j"));
  // The tap has already run two frames, press and release; these give the scene load time to
  // finish.
  g.frames(5);
  ASSERT_EQ(g.scene_name(), "MainScene");
  EXPECT_EQ(g.recorder.lines(EventKind::Scene), (std::vector<std::string>{"IntroScene", "TitleScene", "MainScene"}));
  auto controller = g.scene().find_component<MainPuzzle>("GameController");
  ASSERT_TRUE(controller);
  EXPECT_TRUE(g.scene().find_with_tag("howto")) << "the first start ever opens the how-to page";
  EXPECT_TRUE(controller->popup_on) << "which pauses the board";
  EXPECT_FALSE(controller->board().clearing);
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(g.scene().find("piece_0" + std::to_string(i))) << i;
  const auto logs = g.recorder.lines(EventKind::Log);
  // Stops the test here on a short log, since begin() + 3 would otherwise run past the end. Later
  // log lines are left unchecked.
  ASSERT_GE(logs.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(logs.begin(), logs.begin() + 3),
            (std::vector<std::string>{"1回目0", "起動回数追加1", "androidだにゃー"}));
}

}  // namespace
}  // namespace tp
