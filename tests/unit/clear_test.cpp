// The clear sequence: its timeline to the frame, the level table and the cap, the gate
// during the sequence, and the menu's lock calls while a sequence runs (they change the
// lock but leave the dealing to the sequence, so the board stays solvable).
#include <gtest/gtest.h>

#include "puzzle/deal_rules.h"
#include "puzzle_fixture.h"

namespace tp {
namespace {

using test::PuzzleGame;
constexpr double kStep = PuzzleGame::kStep;

// True when `t` is the first frame at or after `due`.
::testing::AssertionResult at_frame(double t, double due) {
  // The window is one frame wide, from due up to but not including due + kStep, and moved back by
  // 1e-6 so that rounding in the frame times does not push a frame out. A t of -1, used below for
  // never seen, lies before the due time and fails.
  if (t >= due - 1e-6 && t < due + kStep - 1e-6) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at " << t << ", due " << due;
}

// Both keys are stored before start(), so the game begins from them, and the level is derived from
// the count so that the two agree: 29 gives level 2.
void start_at(PuzzleGame& g, int clear_count) {
  g.save.set_int("clear_count_save", clear_count);
  g.save.set_int("level_save", deal::level_for_clear_count(clear_count));
  g.start();
}

TEST(Clear, TimelineOfALevelUpToThree) {
  PuzzleGame g(false);
  start_at(g, 29);
  const std::vector<Vec2> homes = g.gc().board().homes;
  ASSERT_GT(g.solve(), 0);
  const double t0 = g.last_frame_time();
  ASSERT_EQ(g.times_of(EventKind::Log, "クリア！"), std::vector<double>{t0});

  // t = 0, in the frame of the solving drop.
  EXPECT_TRUE(g.gc().board().clearing);
  for (const char* icon : {"piece_01_0", "piece_02_0", "piece_03_0"}) EXPECT_FALSE(g.active(icon));
  EXPECT_EQ(g.times_of(EventKind::Sound, "pingpong"), std::vector<double>{t0});
  EXPECT_EQ(g.times_of(EventKind::Log, "起動カード配置する？3"), std::vector<double>{t0});
  EXPECT_EQ(g.text_of("clear_countText"), "30");
  EXPECT_EQ(g.text_of("LevelText"), "2") << "the label changes with the mark";
  std::vector<std::string> writes;  // the progress keys; the review schedule writes its own at the start
  for (const auto& e : g.timed)
    if (e.event.kind == EventKind::Save && e.time >= 0 && e.event.text.find("_save ") != std::string::npos) {
      writes.push_back(e.event.text);
      EXPECT_EQ(e.time, t0);
    }
  EXPECT_EQ(writes, (std::vector<std::string>{"level_save int 3", "clear_count_save int 30", "clear_flag_save int 0",
                                              "cardLock_Flag_save bool false", "clear_count_lock_save int 0",
                                              "clear_count_full_save int 0", "prov_level_save int 0",
                                              "card_set_level_save int 3"}));

  double correct_at = -1, levelup_at = -1, label_at = -1, arrived_at = -1, hidden_at = -1, back_at = -1,
         reopened_at = -1;
  bool press_ignored = true;
  ObjectRef car = g.gc().piece_01;
  const float home_x = homes[0].x;
  while (g.now() < t0 + 5.2) {
    const bool pressing = g.now() >= t0 + 0.5 && g.now() < t0 + 0.5 + kStep / 2;
    g.frame({g.to_screen(homes[4]), pressing, pressing, false});
    const double t = g.last_frame_time();
    if (pressing) press_ignored = !g.gc().board().held;
    if (correct_at < 0 && g.scene().find("correct_mark")) correct_at = t;
    if (levelup_at < 0 && g.scene().find("levelup_mark")) levelup_at = t;
    if (label_at < 0 && g.text_of("LevelText") == "3") label_at = t;
    if (arrived_at < 0 && std::abs(car->position().x - (home_x - 25)) < 1e-4f) arrived_at = t;
    if (hidden_at < 0 && !car->active_self()) hidden_at = t;
    if (back_at < 0 && arrived_at > 0 && std::abs(car->position().x - home_x) < 1e-4f) back_at = t;
    if (reopened_at < 0 && !g.gc().board().clearing) {
      reopened_at = t;
      for (const char* icon : {"piece_01_0", "piece_02_0", "piece_03_0"}) EXPECT_TRUE(g.active(icon));
      EXPECT_TRUE(car->active_self());
    }
    if (reopened_at < 0 && g.now() > t0 + 4.9) {
      // Just before the next deal every car stands on its solved place.
      for (int i = 0; i < 9; ++i)
        EXPECT_LT(distance_xy(g.gc().pieces[i]->position(), {homes[i].x, homes[i].y, 0}), 1e-4f);
    }
  }
  EXPECT_TRUE(at_frame(correct_at, t0 + 0.25));
  EXPECT_EQ(g.times_of(EventKind::Sound, "soukouon").size(), 1u);
  EXPECT_TRUE(at_frame(g.times_of(EventKind::Sound, "soukouon").at(0), t0 + 1));
  EXPECT_TRUE(at_frame(levelup_at, t0 + 1.5));
  EXPECT_TRUE(at_frame(label_at, t0 + 1.5));
  EXPECT_TRUE(at_frame(g.times_of(EventKind::Sound, "kirakirarin").at(0), t0 + 1.5));
  EXPECT_TRUE(at_frame(arrived_at, t0 + 2));
  EXPECT_TRUE(at_frame(g.times_of(EventKind::Ad, PuzzleGame::kInterstitialShow).at(0), t0 + 2.7));
  EXPECT_TRUE(at_frame(hidden_at, t0 + 4));
  EXPECT_TRUE(at_frame(back_at, t0 + 4));
  EXPECT_TRUE(at_frame(reopened_at, t0 + 5));
  EXPECT_TRUE(at_frame(g.times_of(EventKind::Sound, "gachan").back(), t0 + 5));
  EXPECT_TRUE(press_ignored) << "presses during the sequence pick up nothing";
  EXPECT_EQ(g.count(EventKind::Sound, "po"), static_cast<int>(g.times_of(EventKind::Sound, "po").size()));
  for (double t : g.times_of(EventKind::Sound, "po")) EXPECT_LT(t, t0) << "no pick-up sound after the drop";
  EXPECT_FALSE(g.scene().find("correct_mark")) << "the marks remove themselves";
  EXPECT_FALSE(g.scene().find("levelup_mark"));
  EXPECT_TRUE(g.is_permutation_of_homes());
}

TEST(Clear, LevelTableAndCap) {
  struct Case {
    int before, after, level, lock_count;
    bool mark, interstitial, notice;
  };
  const Case cases[] = {
      {1, 2, 1, 0, false, false, false},     {9, 10, 2, 0, true, false, false},    {10, 11, 2, 0, false, false, false},
      {29, 30, 3, 0, true, true, false},     {49, 50, 4, 0, true, true, false},    {79, 80, 5, 0, true, true, false},
      {109, 110, 6, 0, true, true, false},   {139, 140, 7, 0, true, true, false},  {179, 180, 8, 0, true, true, false},
      {181, 182, 8, 0, false, false, false}, {230, 231, 8, 0, false, false, true}, {231, 231, 8, 1, false, false, true},
  };
  for (const Case& c : cases) {
    PuzzleGame g(false);
    start_at(g, c.before);
    g.solve();
    EXPECT_EQ(static_cast<bool>(g.scene().find_with_tag("Set_menu")), c.notice) << c.before << ": notice at once";
    g.wait(5.05);
    EXPECT_EQ(g.gc().progress.clear_count, c.after) << c.before;
    EXPECT_EQ(g.gc().progress.level, c.level) << c.before;
    EXPECT_EQ(g.gc().progress.deal_level, c.level) << c.before;
    EXPECT_EQ(g.gc().progress.clears_past_cap, c.lock_count) << c.before;
    EXPECT_EQ(g.count(EventKind::Sound, "kirakirarin"), c.mark ? 1 : 0) << c.before;
    EXPECT_EQ(g.count(EventKind::Ad, PuzzleGame::kInterstitialShow), c.interstitial ? 1 : 0) << c.before;
    EXPECT_EQ(g.text_of("clear_countText"), std::to_string(c.after));
    EXPECT_EQ(g.text_of("LevelText"), std::to_string(c.level));
    EXPECT_EQ(g.save.get_int("clear_count_save", 0), c.after);
    EXPECT_EQ(g.save.get_int("clear_count_lock_save", -1), c.lock_count);
    EXPECT_EQ(g.save.get_int("level_save", 0), c.level);
    EXPECT_FALSE(g.gc().board().clearing) << c.before << ": dealt again at t = 5";
    EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 2) << c.before << ": the start's deal and the one at t = 5";
  }
}

TEST(Clear, LevelCapNoticeTextsAndCloseLeaveTheBoardAlone) {
  for (const char* language : {"ja", "en"}) {
    PuzzleGame g(false);
    g.device.set_language(language);
    start_at(g, 231);
    g.solve();
    g.frame();
    ObjectRef notice = g.scene().find_with_tag("Set_menu");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->parent(), g.scene().find("Canvas_PopUp"));
    const bool ja = std::string(language) == "ja";
    EXPECT_EQ(notice->find_child("titleText")->get<Text>()->text, ja ? "レベル上限に達しました" : "Level cap reached");
    const std::string& main = notice->find_child("mainText")->get<Text>()->text;
    EXPECT_EQ(main.rfind(ja ? "レベル上限に達したため、" : "You have reached the level limit", 0), 0u);
    EXPECT_NE(main.find(ja ? "乞うご期待！" : "Stay tuned!"), std::string::npos);
    g.gc().raise_pause();
    notice->find_child("close_btn")->get<Button>()->on_tap();
    EXPECT_FALSE(g.scene().find_with_tag("Set_menu"));
    EXPECT_TRUE(g.gc().board().paused) << "the notice leaves the pause flag alone";
    g.frame();
  }
}

// The back key closes the notice as its close button does: the notice goes, the pause
// flag stays as it was; with nothing left open the key would leave the game.
TEST(Clear, TheBackKeyClosesTheLevelCapNoticeThroughItsCloseButton) {
  PuzzleGame g(false);
  start_at(g, 231);
  g.solve();
  g.frame();
  ASSERT_TRUE(g.scene().find_with_tag("Set_menu"));
  EXPECT_EQ(g.scene().back_answer(), Scene::BackAnswer::Closes);
  g.gc().raise_pause();
  g.scene().press_back();
  g.frame();
  EXPECT_FALSE(g.scene().find_with_tag("Set_menu"));
  EXPECT_TRUE(g.gc().board().paused) << "the notice leaves the pause flag alone";
  EXPECT_EQ(g.scene().back_answer(), Scene::BackAnswer::Leaves);
}

// The notice does not pause, but its panel lies over the board: no car beneath it is
// picked up until it is closed, so no second clear (and no second notice) comes while it
// is open. Closed, the board plays on and the next clear at the cap shows it again.
TEST(Clear, TheCapNoticeKeepsTheCarsBeneathItFromPressesUntilClosed) {
  PuzzleGame g(false);
  start_at(g, 230);
  auto notices = [&] { return g.scene().find_all_with_tag("Set_menu").size(); };
  ASSERT_GT(g.solve(), 0);
  g.wait(5.05);
  ASSERT_EQ(notices(), 1u);
  EXPECT_FALSE(g.gc().board().paused);
  const std::vector<int> dealt = g.places();
  g.solve();
  g.wait(5.05);
  EXPECT_EQ(g.places(), dealt) << "no drag under the panel moved a car";
  EXPECT_EQ(notices(), 1u);
  EXPECT_EQ(g.count(EventKind::Log, "クリア！"), 1);
  const ObjectRef close = g.scene().find_with_tag("Set_menu")->find_child("close_btn");
  const Vec2 at = screen_position(g.scene(), *close);
  g.frame({at, true, true, false});
  g.frame({at, false, false, true});
  EXPECT_EQ(notices(), 0u);
  ASSERT_GT(g.solve(), 0);
  g.frame();
  EXPECT_EQ(notices(), 1u) << "shown again once closed";
  EXPECT_EQ(g.count(EventKind::Log, "クリア！"), 2);
}

TEST(Clear, FreshInstallReachesLevelTwoAtTheNinthClear) {
  PuzzleGame g;
  for (int clear = 1; clear <= 9; ++clear) {
    EXPECT_EQ(g.gc().progress.level, 1) << clear;
    g.clear_one();
    EXPECT_EQ(g.gc().progress.clear_count, clear + 1);
  }
  EXPECT_EQ(g.gc().progress.level, 2);
  EXPECT_EQ(g.count(EventKind::Sound, "kirakirarin"), 1);
  EXPECT_EQ(g.count(EventKind::Ad, PuzzleGame::kInterstitialShow), 0) << "no interstitial at level 2";
  EXPECT_EQ(g.count(EventKind::Log, "クリア！"), 9);
}

TEST(Clear, LevelUpUnderTheLockSetsTheShuffleLevel) {
  PuzzleGame g(false);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.set_int("prov_level_save", 2);
  start_at(g, 29);
  EXPECT_EQ(g.gc().progress.deal_level, 2);
  g.clear_one();
  EXPECT_EQ(g.gc().progress.level, 3);
  EXPECT_EQ(g.gc().progress.deal_level, 3);
  EXPECT_TRUE(g.gc().progress.locked);
  EXPECT_TRUE(g.active("Lockchu")) << "the lock marks stay";
  g.clear_one();
  EXPECT_EQ(g.gc().progress.deal_level, 3) << "until the lock is set again or the scene reloads";
  g.start();
  EXPECT_EQ(g.gc().progress.deal_level, 2);
}

// The menu's lock calls at any moment of a clear: the lock, marks, labels and save file
// change at once, the dealing is left to the sequence at t = 5, and the board stays a
// permutation of the home places that can be solved again.
TEST(Clear, LockCallsDuringTheSequenceDealOnlyAtFive) {
  enum class Call { LockStart, Release, Reset };
  for (Call call : {Call::LockStart, Call::Release, Call::Reset}) {
    for (double offset : {0.0, 0.5, 1.2, 2.0, 2.5, 3.99, 4.0, 4.5, 4.99}) {
      PuzzleGame g(false);
      if (call == Call::Release) {
        g.save.set_bool("cardLock_Flag_save", true);
        g.save.set_int("prov_level_save", 5);
      }
      start_at(g, 40);
      g.solve();
      const double t0 = g.last_frame_time();
      g.run_until(t0 + offset);
      const int deals_before = g.count(EventKind::Sound, "gachan");
      switch (call) {
        case Call::LockStart:
          g.gc().progress.stage = 4;
          g.gc().lock_start();
          EXPECT_TRUE(g.active("Lockchu"));
          EXPECT_EQ(g.text_of("card_countText"), "5");
          EXPECT_TRUE(g.save.get_bool("cardLock_Flag_save", false));
          break;
        case Call::Release:
          g.save.set_bool("cardLock_Flag_save", false);
          g.gc().lock_end();
          EXPECT_FALSE(g.active("Lockchu"));
          break;
        case Call::Reset:
          g.gc().reset();
          EXPECT_EQ(g.text_of("clear_countText"), "1");
          break;
      }
      const std::string what = "call " + std::to_string(static_cast<int>(call)) + " at " + std::to_string(offset);
      EXPECT_EQ(g.count(EventKind::Sound, "gachan"), deals_before) << what << ": no deal while the trains run";
      g.run_until(t0 + 5 + 2 * kStep);
      EXPECT_EQ(g.count(EventKind::Sound, "gachan"), deals_before + 1) << what;
      EXPECT_FALSE(g.gc().board().clearing) << what;
      EXPECT_TRUE(g.is_permutation_of_homes()) << what;
      EXPECT_EQ(g.gc().progress.deal_level, call == Call::LockStart ? 4 : call == Call::Release ? 3 : 1) << what;
      g.solve();
      EXPECT_TRUE(g.gc().board().clearing) << what << ": solvable again";
    }
  }
}

// A deal called straight from a script during the run-off (no control does that): the car
// objects show the new deal at once, and the run-off's steps still pending (the run itself,
// the jump back at 4 s) move nothing any more: in no frame do what is shown and the board part.
TEST(Clear, ADealDuringTheRunOffShowsTheNewBoardAndNoJumpBackUndoesIt) {
  for (double offset : {1.5, 3.0}) {
    PuzzleGame g;
    g.solve();
    const double t0 = g.last_frame_time();
    g.run_until(t0 + offset);
    g.gc().deal();
    const std::string what = "deal at " + std::to_string(offset);
    for (bool first = true; first || g.now() < t0 + 4.5; first = false) {
      for (int car = 0; car < 9; ++car)
        ASSERT_EQ(g.gc().pieces[car]->position().xy(), g.position(car)) << what << ", car " << car << " at " << g.now();
      g.frame();
    }
    EXPECT_TRUE(g.is_permutation_of_homes()) << what;
  }
}

}  // namespace
}  // namespace tp
