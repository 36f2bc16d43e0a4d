// The progress record: the eight keys and their defaults, save_start's order, reset,
// lock_start and lock_end with their writes, marks, labels and deals, and restarts.
#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace tp {
namespace {

using test::PuzzleGame;

// Texts of the Save events from index `from` on, in the order they were written. A test takes
// events.size() as its mark after start(), so the writes of the start stay out while count() still
// sees the events of the whole run.
std::vector<std::string> saves_since(const PuzzleGame& g, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < g.recorder.events.size(); ++i)
    if (g.recorder.events[i].kind == EventKind::Save) out.push_back(g.recorder.events[i].text);
  return out;
}

// Seven of the eight stored values differ from the defaults and from each other, so a key written
// with another's value would show. The last key is the exception: 7 is on file, but the locked
// start deals at stage 2, so save_start writes 2.
TEST(Progress, SaveStartWritesTheEightKeysInOrder) {
  PuzzleGame g(false);
  g.save.set_int("level_save", 4);
  g.save.set_int("clear_count_save", 77);
  g.save.set_int("clear_flag_save", 3);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.set_int("clear_count_lock_save", 5);
  g.save.set_int("clear_count_full_save", 6);
  g.save.set_int("prov_level_save", 2);
  g.save.set_int("card_set_level_save", 7);
  g.start();
  EXPECT_EQ(g.gc().progress.deal_level, 2) << "the start replaces the saved shuffle level";
  // Cleared after the start, so the comparison below holds save_start's own writes and nothing
  // else.
  g.recorder.clear();
  g.gc().save_start();
  EXPECT_EQ(
      g.lines(EventKind::Save),
      (std::vector<std::string>{"level_save int 4", "clear_count_save int 77", "clear_flag_save int 3",
                                "cardLock_Flag_save bool true", "clear_count_lock_save int 5",
                                "clear_count_full_save int 6", "prov_level_save int 2", "card_set_level_save int 2"}));
}

TEST(Progress, ResetReturnsToAFreshStartWithoutDealing) {
  PuzzleGame g(false);
  g.save.set_int("level_save", 6);
  g.save.set_int("clear_count_save", 120);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.set_int("prov_level_save", 3);
  g.save.set_int("clear_flag_save", 1);
  g.start();
  // An extra object with the tag "card" shows that reset removes by tag: it must go, while the
  // nine cars must stay.
  g.scene().create("stray card")->set_tag("card");
  g.frame();
  // Taken after the deal and compared exactly below, so a reset that moved even one car would
  // fail.
  const std::vector<Vec2> board = g.positions();
  g.recorder.clear();
  g.gc().reset();
  EXPECT_FALSE(g.scene().find_with_tag("card"));
  EXPECT_EQ(
      g.lines(EventKind::Save),
      (std::vector<std::string>{"level_save int 1", "clear_count_save int 1", "clear_flag_save int 0",
                                "cardLock_Flag_save bool false", "clear_count_lock_save int 0",
                                "clear_count_full_save int 0", "prov_level_save int 0", "card_set_level_save int 1"}));
  for (const char* mark : {"Lockchu", "Lock_Stage", "card_countText"}) EXPECT_FALSE(g.active(mark)) << mark;
  EXPECT_EQ(g.text_of("LevelText"), "1");
  EXPECT_EQ(g.text_of("clear_countText"), "1");
  EXPECT_EQ(g.positions(), board) << "the deal on the board stays";
  // The recorder was cleared after the start's own deal, so zero means that reset dealt nothing.
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 0);
  EXPECT_EQ(g.gc().cardsToMatch, 4) << "not touched";
  // One more frame before the cars are checked, so that a removal taking effect only with a frame
  // would show as well.
  g.frame();
  for (int car = 0; car < 9; ++car) EXPECT_TRUE(g.gc().pieces[car]) << "the cars are not tagged card";
}

TEST(Progress, LockStartFixesTheStageDealsAtOnceAndSurvivesARestart) {
  struct Case {
    int level, stage, label, swaps_after_restart;
  };
  // The label is the stage plus one: stage 3 reads 4, and the top stage 8 reads 9. Level and stage
  // differ in three of the rows, which tells apart the two values that lock_start handles; in the
  // third both are 8.
  for (Case c : {Case{5, 3, 4, 4}, {8, 7, 8, 8}, {8, 8, 9, 9}, {2, 1, 2, 2}}) {
    PuzzleGame g(false);
    g.save.set_int("level_save", c.level);
    g.start();
    const std::size_t mark = g.recorder.events.size();
    // lock_start takes the stage from the progress record, so it has to be set there before the
    // call.
    g.gc().progress.stage = c.stage;
    g.gc().lock_start();
    // The order matters here too: stage, flag, then the shuffle level as it was before the lock.
    // For level 5 and stage 3 the last write is 5, although deal_level is 3 once the call returns.
    EXPECT_EQ(saves_since(g, mark), (std::vector<std::string>{"prov_level_save int " + std::to_string(c.stage),
                                                              "cardLock_Flag_save bool true",
                                                              "card_set_level_save int " + std::to_string(c.level)}))
        << "the shuffle level that was in use is kept";
    // One sound from the deal in start() and one from lock_start.
    EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 2) << "a deal at once";
    EXPECT_EQ(g.gc().progress.deal_level, c.stage);
    EXPECT_EQ(g.text_of("card_countText"), std::to_string(c.label));
    for (const char* m : {"Lockchu", "Lock_Stage", "card_countText"}) EXPECT_TRUE(g.active(m)) << m;

    // The same save file is loaded again. It holds card_set_level_save 5 in the first row, yet the
    // deal level comes back as 3, because a locked start deals by the stage.
    g.start();  // restart
    EXPECT_TRUE(g.gc().progress.locked);
    EXPECT_EQ(g.gc().progress.stage, c.stage);
    EXPECT_EQ(g.gc().progress.deal_level, c.stage);
    EXPECT_EQ(g.text_of("card_countText"), std::to_string(c.label));
    EXPECT_TRUE(g.active("Lockchu"));
  }
}

// The start is locked at stage 6, so a deal level of 1 or 4 afterwards can only come from
// level_save.
TEST(Progress, LockEndDealsByTheLevelAndReadsTheRecordBack) {
  for (int level : {1, 4}) {
    PuzzleGame g(false);
    g.save.set_int("level_save", level);
    g.save.set_bool("cardLock_Flag_save", true);
    g.save.set_int("prov_level_save", 6);
    g.start();
    ASSERT_EQ(g.gc().progress.deal_level, 6);
    const std::size_t mark = g.recorder.events.size();
    // Must come before lock_end, which reads the record back from the file and does not write the
    // flag itself: the first line expected below is this call's own write.
    g.save.set_bool("cardLock_Flag_save", false);  // what the release button does first
    g.gc().progress.clear_count = 99;              // read back from the file
    g.gc().lock_end();
    EXPECT_EQ(saves_since(g, mark), (std::vector<std::string>{"cardLock_Flag_save bool false",
                                                              "card_set_level_save int " + std::to_string(level)}));
    EXPECT_TRUE(g.recorder.has(EventKind::Log, "カード差し替えするにゃ〜"));
    EXPECT_FALSE(g.gc().progress.locked);
    EXPECT_EQ(g.gc().progress.deal_level, level);
    EXPECT_EQ(g.gc().progress.clear_count, 1) << "a fresh install's count stays 1";
    EXPECT_EQ(g.text_of("clear_countText"), "1");
    // The release leaves the stage as it was; only the lock and the deal level change.
    EXPECT_EQ(g.gc().progress.stage, 6);
    for (const char* m : {"Lockchu", "Lock_Stage", "card_countText"}) EXPECT_FALSE(g.active(m)) << m;
    EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 2);
  }
}

// Both values are written before the deletion, so the defaults checked below show that neither
// outlived it.
TEST(Progress, ADeletedSaveFileStartsFresh) {
  PuzzleGame g(false);
  g.save.set_int("level_save", 6);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.delete_all();
  g.start();
  EXPECT_EQ(g.gc().progress.level, 1);
  EXPECT_EQ(g.gc().progress.clear_count, 1);
  EXPECT_FALSE(g.gc().progress.locked);
  EXPECT_EQ(g.gc().progress.stage, 0);
  EXPECT_EQ(g.gc().progress.deal_level, 1);
}

// A save file edited or damaged by hand: the game goes on from the nearest values it could
// have written itself, and the next clear cannot overflow.
TEST(Progress, ValuesOutOfRangeAreBroughtBackIntoTheGamesRangeAtLoad) {
  // One damaged key for each fresh game. The rows show the ranges kept: level 1 to 8, clear count
  // 1 to 231, stage 0 to 8, and the locked count from 0 up.
  struct Case {
    const char* key;
    int stored, loaded;
  };
  const Case cases[] = {
      {"level_save", 99, 8},
      {"level_save", -5, 1},
      {"clear_count_save", 5000, 231},
      {"clear_count_save", 0, 1},
      {"clear_count_lock_save", -3, 0},
      {"prov_level_save", 40, 8},
      {"prov_level_save", -1, 0},
      {"clear_count_save", 2147483647, 231},
  };
  for (const Case& c : cases) {
    PuzzleGame g(false);
    g.save.set_int(c.key, c.stored);
    g.start();
    EXPECT_EQ(g.save.get_int(c.key, 0), c.stored) << "nothing is written at load";
    // The corrected value lives only in memory until a save. For level_save 99 the file still
    // holds 99 after the start and 8 after this call.
    g.gc().save_start();
    EXPECT_EQ(g.save.get_int(c.key, 0), c.loaded) << c.key << " " << c.stored;
    // Exactly one log line for the key, naming both the stored and the loaded value.
    EXPECT_EQ(g.count(EventKind::Log, std::string("save file: ") + c.key + " " + std::to_string(c.stored) +
                                          " is out of range; read as " + std::to_string(c.loaded)),
              1);
  }
  // The largest int passes the load unchanged, and the clear count is at its top of 231. Adding
  // one more to the locked count would overflow a signed int, so it has to stay where it is.
  PuzzleGame g(false);
  g.save.set_int("clear_count_save", 231);
  g.save.set_int("clear_count_lock_save", 2147483647);
  g.start();
  g.solve();
  g.wait(1);
  EXPECT_EQ(g.save.get_int("clear_count_lock_save", 0), 2147483647) << "the count saturates";
}

TEST(Progress, SoundPassThroughsPlayTheirEffects) {
  PuzzleGame g;
  // The start has already played the deal sound, which would otherwise lead the list.
  g.recorder.clear();
  MainPuzzle& c = g.gc();
  c.play_pick_up_sound();
  c.play_open_sound();
  c.play_solved_sound();
  c.play_run_off_sound();
  c.play_deal_sound();
  c.play_level_up_sound();
  EXPECT_EQ(g.lines(EventKind::Sound),
            (std::vector<std::string>{"po", "pop", "pingpong", "soukouon", "gachan", "kirakirarin"}));
}

}  // namespace
}  // namespace tp
