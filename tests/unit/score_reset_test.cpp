// The score list's labels and figures, and the progress reset: the menu handing over to
// the confirmation with the board still paused, the confirmation deleting the whole save
// file and starting over on the deal that is on the board, its cancel, and a reset in
// the middle of a clear.
#include <gtest/gtest.h>

#include "progress_menu_fixture.h"

namespace tp {
namespace {

using test::ProgressMenuGame;

TEST(ScoreList, LabelsInTheDeviceLanguageAndTheProgressFigures) {
  struct Case {
    const char* lang;
    // Zero in either field means its key is not written at all, so the first case starts with no
    // progress stored and still expects both figures to read 1.
    int level, clear_count;
    std::vector<std::pair<const char*, std::string>> texts;
  };
  const Case cases[] = {
      {"ja",
       0,
       0,
       {{"score_titleText", "スコア一覧"},
        {"Level_Text", "レベル"},
        {"Stage_Text", "ステージ"},
        {"TitleSet_Text", "カード枚数固定"},
        {"resetText", "スコアリセット"},
        {"cardKotei_Text", "※シャッフル数固定するとレベルアップしません<BR>固定を解除するとレベルがアップします"},
        {"Level_Count_Text", "1"},
        {"Stage_Count_Text", "1"}}},
      {"en",
       6,
       57,
       {{"score_titleText", "Score List"},
        {"Level_Text", "level"},
        {"Stage_Text", "stage"},
        {"TitleSet_Text", "Fixed number of cards"},
        {"resetText", "ReSet"},
        {"cardKotei_Text",
         "*If you fix the number of shuffles, you will not level up. If you release the fix, you will level up."},
        {"Level_Count_Text", "6"},
        {"Stage_Count_Text", "57"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // A new game for each case keeps one language's labels and saved keys out of the next. Passing
    // false leaves start() to the test, so the language and save are in place first.
    ProgressMenuGame g(false);
    g.device.set_language(c.lang);
    if (c.level) g.save.set_int("level_save", c.level);  // else a fresh install
    if (c.clear_count) g.save.set_int("clear_count_save", c.clear_count);
    g.start();
    g.open_menu();
    for (const auto& [name, text] : c.texts) EXPECT_EQ(g.text_of(name), text) << name;
  }
}

TEST(ScoreList, PopsInToFullSize) {
  ProgressMenuGame g;
  g.open_menu();
  EXPECT_EQ(g.scene().find("score_menu")->local_scale(), (Vec3{1, 1, 1}));
}

// A save file with every kind of key the game keeps: progress, launch and day, review.
void fill_save(ProgressMenuGame& g) {
  // The values differ from what a reset writes back, for instance level 6 against 1 and lock true
  // against false, so a key that was missed shows up.
  g.save.set_int("level_save", 6);
  g.save.set_int("clear_count_save", 57);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.set_int("prov_level_save", 3);
  g.save.set_int("kidouCount", 4);
  g.save.set_date("todayNow", Date{2026, 3, 30});
  g.save.set_int("heartCount", 2);
  g.save.set_bool("easyS_sumi", true);
  g.save.set_int("kidou_rev", 3);
  g.save.set_bool("review", true);
  g.prefs.set_int("kidou", 1);
  g.prefs.save();
}

TEST(Reset, TheMenuHandsOverToTheConfirmationWithTheBoardStillPaused) {
  for (const char* lang : {"ja", "en"}) {
    SCOPED_TRACE(lang);
    ProgressMenuGame g(false);
    g.device.set_language(lang);
    fill_save(g);
    g.start();
    // The places are set by hand, so the drag below starts from a known arrangement and not from
    // whatever was dealt.
    g.set_places(ProgressMenuGame::last_two_swapped());
    g.open_menu();
    // Drops what starting and opening the menu recorded, so the exact lists below hold the tap's
    // events alone.
    g.recorder.clear();
    g.tap("SET_menu_reset_btn");
    EXPECT_EQ(g.lines(EventKind::Sound), (std::vector<std::string>{"pop"}));
    EXPECT_FALSE(g.scene().find_with_tag("Set_menu")) << "the menu is closed";
    ObjectRef pop = g.scene().find_with_tag("popup");
    // Asserted, not just expected, because the next lines dereference pop.
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->name(), std::string(lang) == "ja" ? "reset_pop_j" : "reset_pop_e");
    EXPECT_EQ(pop->parent()->name(), "Canvas");
    EXPECT_TRUE(g.gc().board().paused);
    EXPECT_TRUE(g.lines(EventKind::Save).empty()) << "nothing is saved or changed yet";

    g.wait(0.75);
    // Read after the wait, so the comparison spans nothing but the drag.
    const std::vector<Vec2> board = g.positions();
    g.drag(g.home(7), g.home(8));
    EXPECT_EQ(g.positions(), board) << "the board takes no drags until the confirmation closes";
  }
}

TEST(Reset, ConfirmingDeletesTheSaveFileAndStartsOverOnTheSameDeal) {
  ProgressMenuGame g(false);
  fill_save(g);
  g.start();
  // The saved lock must show at first, or its absence after the reset would prove nothing.
  ASSERT_TRUE(g.active("Lockchu"));
  g.open_menu();
  g.tap("SET_menu_reset_btn");
  g.wait(0.75);
  const std::vector<Vec2> board = g.positions();
  g.recorder.clear();
  g.tap("comp_reset_BTN");
  EXPECT_FALSE(g.gc().board().paused);
  EXPECT_FALSE(g.scene().find_with_tag("popup"));
  EXPECT_EQ(g.lines(EventKind::Sound), (std::vector<std::string>{"fuii"}));
  const std::vector<std::string> saves = g.lines(EventKind::Save);
  // The order matters: the delete comes first and the eight starting values follow, since a delete
  // after them would wipe the fresh progress too.
  EXPECT_EQ(saves, (std::vector<std::string>{"delete", "level_save int 1", "clear_count_save int 1",
                                             "clear_flag_save int 0", "cardLock_Flag_save bool false",
                                             "clear_count_lock_save int 0", "clear_count_full_save int 0",
                                             "prov_level_save int 0", "card_set_level_save int 1"}));
  // These six keys were filled in above and are not among the values written back, so each must be
  // gone from the save, not merely set to zero.
  for (const char* key : {"kidouCount", "todayNow", "heartCount", "easyS_sumi", "kidou_rev", "review"})
    EXPECT_FALSE(g.save.contains(key)) << key;
  EXPECT_EQ(g.prefs.get_int("kidou", 0), 1) << "the preferences store is not touched";
  EXPECT_EQ(g.positions(), board) << "no new deal";
  // This is the sound a deal makes, so a count of zero backs up the unchanged positions.
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 0);
  EXPECT_EQ(g.text_of("LevelText"), "1");
  EXPECT_EQ(g.text_of("clear_countText"), "1");
  EXPECT_FALSE(g.active("Lockchu"));

  // The board plays on under the fresh progress, and the next menu shows it.
  EXPECT_GT(g.solve(), 0);
  // The reset stored 1, and one solved board makes it 2, so counting goes on from the fresh value
  // and not from 57.
  EXPECT_EQ(g.save.get_int("clear_count_save", 0), 2);
  // The clear's own deal comes 5 s after the solve, so the menu is opened just past it.
  g.wait(5.05);
  g.open_menu();
  EXPECT_EQ(g.text_of("Level_Count_Text"), "1");
  EXPECT_EQ(g.text_of("Stage_Count_Text"), "2");
  EXPECT_EQ(g.stage_looks()[0], "on");
  EXPECT_EQ(g.stage_looks()[1], "locked");
  EXPECT_EQ(g.picture_of("Set_BTN_btn"), "ui/lock_toggle_free_e");
}

TEST(Reset, CancellingKeepsEverything) {
  ProgressMenuGame g(false);
  fill_save(g);
  g.start();
  g.open_menu();
  g.tap("SET_menu_reset_btn");
  g.wait(0.75);
  g.recorder.clear();
  g.tap("close_btn");
  EXPECT_FALSE(g.scene().find_with_tag("popup"));
  EXPECT_FALSE(g.gc().board().paused);
  // The whole recorder is checked, not one kind of event: cancelling makes no sound and writes no
  // save, where confirming does both.
  EXPECT_TRUE(g.recorder.events.empty());
  // One key the reset would overwrite and one it would delete; the fallback of 0 makes a missing
  // key fail.
  EXPECT_EQ(g.save.get_int("level_save", 0), 6);
  EXPECT_EQ(g.save.get_int("kidouCount", 0), 4);
}

TEST(Reset, TheResetClosesItsOwnMenuNotTheLevelCapNotice) {
  ProgressMenuGame g;
  // The notice is placed directly under its canvas, so the test need not play up to the level that
  // brings it.
  g.scene().instantiate(g.gc().Kanstopopup, g.scene().find("Canvas_PopUp"));
  g.open_menu();
  g.tap("SET_menu_reset_btn");
  EXPECT_FALSE(g.scene().find("score_menu"));
  EXPECT_TRUE(g.scene().find("Kanstopopup"));
  // The confirmation is found by this tag in the tests above, so a count of one means the notice
  // still standing beside it does not share it.
  EXPECT_EQ(g.scene().find_all_with_tag("popup").size(), 1u);
}

// A reset confirmed while the trains are running off, after this clear's level-up: the
// clear's own deal still comes at 5 s, by the fresh level, the board ends a permutation
// of its home places and the save file holds the fresh progress.
TEST(Reset, DuringAClearTheClearFinishesUnderTheFreshProgress) {
  ProgressMenuGame g(false);
  g.save.set_int("level_save", 2);
  g.save.set_int("clear_count_save", 29);  // this clear reaches level 3
  g.start();
  g.solve();
  // Time zero for the rest of the test: the 4 s limit and the 5.05 s stop are both measured from
  // the solving frame, however long the menu steps take.
  const double drop = g.last_frame_time();
  g.open_menu();
  g.tap("SET_menu_reset_btn");
  g.wait(0.75);
  g.tap("comp_reset_BTN");
  ASSERT_FALSE(g.scene().find_with_tag("popup"));
  // Guards the scenario itself: a later confirmation would miss the part of the clear this test is
  // about.
  ASSERT_LT(g.now() - drop, 4.0) << "confirmed before the cars are hidden";
  EXPECT_EQ(g.text_of("LevelText"), "1");
  // The reset's own save lines are dropped here, so the empty list below shows that the rest of
  // the clear writes nothing over the fresh values.
  g.recorder.clear();
  g.run_until(drop + 5.05);
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 1) << "the clear's own deal";
  EXPECT_TRUE(g.is_permutation_of_homes());
  EXPECT_FALSE(g.gc().board().clearing);
  // The deal uses level 1 from the reset, not the level 3 this clear had reached.
  EXPECT_EQ(g.gc().progress.deal_level, 1);
  EXPECT_EQ(g.text_of("LevelText"), "1");
  // The running clear was counted before the reset, so finishing it does not raise the fresh count
  // to 2.
  EXPECT_EQ(g.text_of("clear_countText"), "1");
  EXPECT_TRUE(g.lines(EventKind::Save).empty());
  EXPECT_EQ(g.save.get_int("level_save", 0), 1);
  EXPECT_EQ(g.save.get_int("clear_count_save", 0), 1);
}

}  // namespace
}  // namespace tp
