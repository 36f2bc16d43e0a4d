// The stage panel in the settings menu: the stage buttons' pictures for the reached level,
// the fixed stage and test mode; choosing a stage, releasing the fix, the ignored taps,
// and a fixed stage kept across a menu opening, a clear and a restart.
#include <gtest/gtest.h>

#include "progress_menu_fixture.h"

namespace tp {
namespace {

using test::ProgressMenuGame;
using Looks = std::vector<std::string>;

// Returns the texts of the save events from index `from` on, in the order they were written. The
// index counts events of every kind, not saves alone, so take it from events.size(); after a
// recorder.clear() it is 0.
std::vector<std::string> saves_since(const ProgressMenuGame& g, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < g.recorder.events.size(); ++i)
    if (g.recorder.events[i].kind == EventKind::Save) out.push_back(g.recorder.events[i].text);
  return out;
}

TEST(StagePanel, ButtonsShowTheReachedAndTheFixedStages) {
  struct Case {
    const char* what;
    int level;
    int fixed;       // 0: nothing fixed
    int test_level;  // 0: not in test mode
    Looks looks;
    const char* toggle;
    int prov_level_after;  // the puzzle's, once the panel has started
  };
  const Looks all_on(8, "on");
  // Entry 0 of the looks is stage 1. Level 6 with stage 3 fixed gives "on" up to the sixth button,
  // "chosen" at index 2 and "locked" for the last two. A test level replaces the saved level both
  // upwards (8 over 1) and downwards (1 under 6), but a fixed stage still decides the puzzle's
  // stage: test level 8 with stage 3 ends at 3.
  const Case cases[] = {
      {"level 1",
       1,
       0,
       0,
       {"on", "locked", "locked", "locked", "locked", "locked", "locked", "locked"},
       "ui/lock_toggle_free_e",
       1},
      {"level 6, free", 6, 0, 0, {"on", "on", "on", "on", "on", "on", "locked", "locked"}, "ui/lock_toggle_free_e", 6},
      {"level 6, stage 3",
       6,
       3,
       0,
       {"on", "on", "chosen", "on", "on", "on", "locked", "locked"},
       "ui/lock_toggle_fixed_e",
       3},
      {"level 8, stage 8", 8, 8, 0, {"on", "on", "on", "on", "on", "on", "on", "chosen"}, "ui/lock_toggle_fixed_e", 8},
      {"level 8, free", 8, 0, 0, all_on, "ui/lock_toggle_free_e", 8},
      {"test level 8 over level 1", 1, 0, 8, all_on, "ui/lock_toggle_free_e", 8},
      {"test level 8, stage 3",
       1,
       3,
       8,
       {"on", "on", "chosen", "on", "on", "on", "on", "on"},
       "ui/lock_toggle_fixed_e",
       3},
      {"test level 1 under level 6",
       6,
       0,
       1,
       {"on", "locked", "locked", "locked", "locked", "locked", "locked", "locked"},
       "ui/lock_toggle_free_e",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built with false so that the saved values can be written before start() reads them.
    ProgressMenuGame g(false);
    g.save.set_int("level_save", c.level);
    if (c.fixed) {
      g.save.set_bool("cardLock_Flag_save", true);
      g.save.set_int("prov_level_save", c.fixed);
    }
    g.start();
    g.wait(0.3);  // the start-time ad and consent answers are in
    if (c.test_level) {
      // Test mode is switched on after the start and before the menu opens, so the panel has to
      // look at it on opening and cannot rely on what the start worked out.
      g.gc().testmode = true;
      g.gc().test_level = c.test_level;
    }
    // Drops what the start recorded, so that logs[0] below is the first line of the menu opening
    // and the saves counted from 0 are the panel's own.
    g.recorder.clear();
    g.open_menu();
    EXPECT_EQ(g.stage_looks(), c.looks);
    EXPECT_EQ(g.picture_of("Set_BTN_btn"), c.toggle);
    EXPECT_EQ(g.gc().progress.stage, c.prov_level_after);
    const std::vector<std::string> logs = g.lines(EventKind::Log);
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs[0], c.fixed ? "cardLock_FlagTrue" : "cardLock_FlagFalse");
    // The logged level is the one in force: test level 8 with stage 3 gives "prov_level3level8"
    // although the save says level 1. With nothing fixed the line built here would start with
    // "prov_level0" and must be absent.
    const int shown_level = c.test_level ? c.test_level : c.level;
    const std::string stage_line = "prov_level" + std::to_string(c.fixed) + "level" + std::to_string(shown_level);
    EXPECT_EQ(g.recorder.has(EventKind::Log, stage_line), c.fixed != 0);
    EXPECT_EQ(g.recorder.has(EventKind::Log, "testmodeにゃ〜Truetest_levelにゃ〜" + std::to_string(c.test_level) +
                                                 "levelにゃ〜" + std::to_string(c.test_level)),
              c.test_level != 0);
    EXPECT_EQ(g.recorder.has(EventKind::Log, c.fixed ? "ロック中にゃ〜" : "ロックしてないにゃ〜"), true);
    // Only the free toggle stores the lock as off.
    EXPECT_EQ(saves_since(g, 0), c.fixed ? Looks{} : Looks{"cardLock_Flag_save bool false"});
  }
}

TEST(StagePanel, TheToggleShowsTheJapanesePictures) {
  // Stage 2 is saved in both rounds, so only the lock flag can make the difference between the two
  // pictures.
  for (bool fixed : {false, true}) {
    ProgressMenuGame g(false);
    g.device.set_language("ja");
    g.save.set_int("level_save", 4);
    g.save.set_bool("cardLock_Flag_save", fixed);
    g.save.set_int("prov_level_save", 2);
    g.start();
    g.open_menu();
    EXPECT_EQ(g.picture_of("Set_BTN_btn"), fixed ? "ui/lock_toggle_fixed_j" : "ui/lock_toggle_free_j");
  }
}

// The toggle goes by the flag alone, while a button is "chosen" only when its number equals the
// fixed stage. Stage 0 matches no button, so the panel shows the fixed picture and plain "on"
// buttons up to level 3.
TEST(StagePanel, AFixedFlagWithoutAStageShowsNoChosenButton) {
  ProgressMenuGame g(false);
  g.save.set_int("level_save", 3);
  g.save.set_bool("cardLock_Flag_save", true);  // prov_level_save missing: stage 0
  g.start();
  g.open_menu();
  EXPECT_EQ(g.stage_looks(), (Looks{"on", "on", "on", "locked", "locked", "locked", "locked", "locked"}));
  EXPECT_EQ(g.picture_of("Set_BTN_btn"), "ui/lock_toggle_fixed_e");
}

TEST(StagePanel, ChoosingAStageWhileAnotherIsFixedMovesTheFixAndDeals) {
  ProgressMenuGame g(false);
  g.save.set_int("level_save", 6);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.set_int("prov_level_save", 5);
  g.start();
  g.open_menu();
  // Index 4 is stage 5, the stage fixed in the save.
  ASSERT_EQ(g.stage_looks()[4], "chosen");
  g.recorder.clear();
  const std::size_t mark = g.recorder.events.size();
  g.tap("button02");
  EXPECT_EQ(g.stage_looks(), (Looks{"on", "chosen", "on", "on", "on", "on", "locked", "locked"}));
  EXPECT_EQ(g.picture_of("Set_BTN_btn"), "ui/lock_toggle_fixed_e");
  // The order is part of the check: the choice is stored first, then card_set_level_save, then the
  // lock and the stage once more. The stored card_set_level_save is 5 here while the deal runs at
  // level 2, so the two values are not interchangeable.
  EXPECT_EQ(saves_since(g, mark),
            (Looks{"prov_level_save int 2", "cardLock_Flag_save bool true", "card_set_level_save int 5",
                   "cardLock_Flag_save bool true", "prov_level_save int 2"}));
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 1) << "a new deal at once";
  EXPECT_TRUE(g.recorder.has(EventKind::Log, "prov_level2level6"));
  EXPECT_EQ(g.gc().progress.deal_level, 2);
  // The label reads one more than the stage dealt: 3 at stage 2.
  EXPECT_EQ(g.text_of("card_countText"), "3");
  EXPECT_TRUE(g.gc().progress.locked);
  EXPECT_TRUE(g.is_permutation_of_homes());
  EXPECT_TRUE(g.gc().board().paused) << "the menu stays open and the board paused";

  // Choosing the fixed stage again deals once more.
  g.recorder.clear();
  g.tap("button02");
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 1);
  EXPECT_EQ(g.stage_looks()[1], "chosen");
}

TEST(StagePanel, ReleasingTheFixFollowsTheLevelAgain) {
  ProgressMenuGame g(false);
  g.save.set_int("level_save", 4);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.set_int("prov_level_save", 2);
  g.start();
  g.open_menu();
  g.recorder.clear();
  g.tap("Set_BTN_btn");
  EXPECT_EQ(g.stage_looks(), (Looks{"on", "on", "on", "on", "locked", "locked", "locked", "locked"}));
  EXPECT_EQ(g.picture_of("Set_BTN_btn"), "ui/lock_toggle_free_e");
  // The release writes no prov_level_save. The restart below therefore has to go by the lock flag
  // and deal at level 4, rather than pick up a stage from the save while the flag is off.
  EXPECT_EQ(saves_since(g, 0), (Looks{"cardLock_Flag_save bool false", "card_set_level_save int 4"}));
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 1);
  EXPECT_FALSE(g.gc().progress.locked);
  EXPECT_EQ(g.gc().progress.deal_level, 4);
  EXPECT_FALSE(g.active("Lockchu"));

  g.start();  // a restart keeps it free
  EXPECT_FALSE(g.gc().progress.locked);
  EXPECT_EQ(g.gc().progress.deal_level, 4);
}

TEST(StagePanel, IgnoredTapsChangeNothing) {
  struct Case {
    const char* what;
    int level;
    bool fixed;
    const char* control;
  };
  // Each case sits on the edge of a rule: button05 far above level 1, button08 just one above
  // level 7 while another stage is fixed, and the toggle when there is no fix to release.
  for (Case c : {Case{"a stage above the level", 1, false, "button05"},
                 {"stage 8 at level 7", 7, true, "button08"},
                 {"the toggle while free", 5, false, "Set_BTN_btn"}}) {
    SCOPED_TRACE(c.what);
    ProgressMenuGame g(false);
    g.save.set_int("level_save", c.level);
    g.save.set_bool("cardLock_Flag_save", c.fixed);
    g.save.set_int("prov_level_save", 1);
    g.start();
    g.open_menu();
    const Looks before = g.stage_looks();
    const std::vector<Vec2> board = g.positions();
    const int card_set_level = g.gc().progress.deal_level;
    // Opening the menu logs and may save, so the record is emptied after it; whatever is left
    // after the tap was caused by the tap.
    g.recorder.clear();
    g.tap(c.control);
    EXPECT_TRUE(g.recorder.events.empty()) << "no sound, no log, no save";
    EXPECT_EQ(g.stage_looks(), before);
    // Positions are compared as well as the deal level, because a new deal at the same level would
    // leave the level unchanged.
    EXPECT_EQ(g.positions(), board);
    EXPECT_EQ(g.gc().progress.deal_level, card_set_level);
  }
}

TEST(StagePanel, TheBoardUnderTheOpenMenuTakesNoDrags) {
  ProgressMenuGame g;
  // The board is set up one swap away from home and the drag runs between places 7 and 8, so input
  // that leaked through the menu would show in the positions.
  g.set_places(ProgressMenuGame::last_two_swapped());
  g.open_menu();
  const std::vector<Vec2> board = g.positions();
  g.drag(g.home(7), g.home(8));
  EXPECT_EQ(g.positions(), board);
}

// While a count is fixed, opening the panel leaves the puzzle's Prov_level at the fixed
// stage, so the next clear saves the player's stage, not the highest one reached.
TEST(StagePanel, AFixedStageSurvivesAMenuOpeningAClearAndARestart) {
  ProgressMenuGame g(false);
  // Level 6 and stage 3 are kept apart on purpose. If the second opening set the stage back to the
  // level, the clear would save 6 and the restart would deal at 6.
  g.save.set_int("level_save", 6);
  g.save.set_int("clear_count_save", 60);
  g.start();
  g.open_menu();
  g.tap("button03");
  g.close_menu();
  g.open_menu();  // opened and closed again without a choice
  g.close_menu();
  EXPECT_EQ(g.gc().progress.stage, 3);
  // The clear writes the stage the puzzle holds at that moment, and the following start reads it
  // back, so a wrong value set by the menu would last beyond this session.
  g.clear_one();
  EXPECT_EQ(g.save.get_int("prov_level_save", 0), 3);
  EXPECT_EQ(g.gc().progress.deal_level, 3);
  g.start();
  EXPECT_TRUE(g.gc().progress.locked);
  EXPECT_EQ(g.gc().progress.deal_level, 3);
  EXPECT_EQ(g.text_of("card_countText"), "4");
  g.open_menu();
  EXPECT_EQ(g.stage_looks(), (Looks{"on", "on", "chosen", "on", "on", "on", "locked", "locked"}));
}

TEST(StagePanel, AStageChosenDuringAClearTakesEffectWithTheClearsOwnDeal) {
  ProgressMenuGame g(false);
  g.save.set_int("level_save", 5);
  g.save.set_int("clear_count_save", 40);
  g.start();
  g.solve();
  g.wait(1.2);  // the cars are running off
  g.open_menu();
  g.recorder.clear();
  // The choice is stored at once, but the deal is left to the clear in progress. The record is not
  // emptied again after this tap, so the single "gachan" counted at the end covers both the tap
  // and the clear's own deal.
  g.tap("button02");
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 0) << "no deal over the running cars";
  g.close_menu();
  // Long enough for the rest of the clear to play out and deal, now that the menu is closed.
  g.wait(3.5);
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 1) << "the clear's own deal";
  EXPECT_EQ(g.gc().progress.deal_level, 2);
  EXPECT_TRUE(g.is_permutation_of_homes());
  EXPECT_EQ(g.save.get_int("prov_level_save", 0), 2);
  EXPECT_TRUE(g.save.get_bool("cardLock_Flag_save", false));
}

// The lock's release reads the record back from the save file: a value clamped at load must
// stay clamped there, or the stage shows it and the next clear writes it back.
TEST(StagePanel, ReleasingTheFixKeepsTheClampOfALoadedRecord) {
  // Both saved values lie beyond their ranges: the count 999999 is held at 231 and the stage 77 at
  // 8. The test follows them through the start, the release of the lock and one more clear, since
  // each of these could bring the raw numbers back.
  ProgressMenuGame g(false);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.set_int("clear_count_save", 999999);
  g.save.set_int("prov_level_save", 77);
  g.start();
  EXPECT_EQ(g.text_of("clear_countText"), "231");
  g.open_menu();
  g.tap("Set_BTN_btn");
  EXPECT_EQ(g.text_of("clear_countText"), "231");
  EXPECT_EQ(g.gc().progress.clear_count, 231);
  EXPECT_EQ(g.gc().progress.stage, 8);
  g.close_menu();
  g.clear_one();
  // One more clear from 231 still saves 231, so the upper limit holds when the count is raised as
  // well as when it is loaded.
  EXPECT_EQ(g.save.get_int("clear_count_save", 0), 231);
  EXPECT_EQ(g.save.get_int("prov_level_save", 0), 8);
}

}  // namespace
}  // namespace tp
