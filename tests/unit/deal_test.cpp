// Dealing: the start sequence by progress, lock and test mode, the draw of one train of
// each category with its pictures, the number of swaps, the deal that comes out solved,
// and the interstitial every tenth deal while the count is fixed.
//
// The deals are checked exactly: a copy of the shared random generator, taken before
// the deal, replays the draws the deal must make (trains first, then one j per swap),
// and afterwards both generators must stand at the same place.
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "puzzle/deal_rules.h"
#include "puzzle_fixture.h"
#include "scenes/main_scene.h"

namespace tp {
namespace {

using test::PuzzleGame;

struct Predicted {
  int cat[3];
  int type[3];
  std::vector<int> j;
};

// The draws of one deal on the shipped catalogue (four trains per category).
Predicted predict(Random& r, int swaps) {
  Predicted p{};
  p.cat[0] = r.range(0, 3);
  p.type[0] = r.range(0, 4);
  if (p.cat[0] == 0)
    p.cat[1] = r.range(1, 3);
  else if (p.cat[0] == 1)
    p.cat[1] = r.range(0, 2) == 0 ? 0 : 2;
  else
    p.cat[1] = r.range(0, 2);
  p.type[1] = r.range(0, 4);
  p.cat[2] = 3 - p.cat[0] - p.cat[1];
  p.type[2] = r.range(0, 4);
  for (int i = 0; i < swaps; ++i) p.j.push_back(r.range(0, 9));
  return p;
}

std::vector<int> shuffled(std::vector<int> place_of_car, const Predicted& p) {
  for (std::size_t i = 0; i < p.j.size(); ++i) std::swap(place_of_car[i], place_of_car[p.j[i]]);
  return place_of_car;
}

std::string picture(const Predicted& p, int train, int element) {
  return "trains/c" + std::to_string(p.cat[train]) + "_t" + std::to_string(p.type[train]) + "_e" +
         std::to_string(element);
}

// Checks that the deal just made by `deal` drew `p`'s trains and made exactly its swaps.
void expect_deal(PuzzleGame& g, const Predicted& p, const std::vector<int>& places_before, Random& replay,
                 const std::string& what) {
  EXPECT_EQ(g.places(), shuffled(places_before, p)) << what;
  EXPECT_EQ(g.random.next_u32(), replay.next_u32()) << what << ": the deal made more or fewer draws";
  for (int k = 0; k < 3; ++k) {
    const std::string icon = "piece_0" + std::to_string(k + 1) + "_0";
    EXPECT_EQ(g.scene().find_any(icon)->get<SpriteRenderer>()->picture, picture(p, k, 3)) << what;
    for (int e = 0; e < 3; ++e)
      EXPECT_EQ(g.gc().pieces[3 * k + e]->get<SpriteRenderer>()->picture, picture(p, k, e)) << what;
  }
}

TEST(Deal, StartSequenceOfAFreshInstall) {
  PuzzleGame g(false);
  Random replay = g.random;
  g.start();
  Predicted p = predict(replay, 2);
  expect_deal(g, p, PuzzleGame::identity(), replay, "first deal");
  EXPECT_EQ(g.gc().progress.deal_level, 1);
  EXPECT_EQ(g.lines(EventKind::Log), std::vector<std::string>{"clear_countにゃ〜1"});
  for (const std::string& write : g.lines(EventKind::Save))
    EXPECT_EQ(write.find("_save "), std::string::npos) << "the start reads the progress, it writes none: " << write;
  EXPECT_EQ(g.text_of("LevelText"), "1");
  EXPECT_EQ(g.text_of("clear_countText"), "1");
  for (const char* mark : {"Lockchu", "Lock_Stage", "card_countText"}) EXPECT_FALSE(g.active(mark)) << mark;
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 1);
  EXPECT_FALSE(g.gc().board().clearing);
  EXPECT_FALSE(g.gc().board().paused);
  // The home places are the cars' places as the scene sets them, recorded before the shuffle.
  for (int t = 0; t < 3; ++t)
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(g.home(3 * t + k), (Vec2{scenes::BoardLayout::kCarX[k], scenes::BoardLayout::kRowY[t]}));
}

TEST(Deal, SwapCountFollowsLevelLockOrTestMode) {
  struct Case {
    const char* what;
    int level, prov_level;
    bool lock;
    std::optional<int> test_level;
    int swaps, card_set_level;
  };
  const Case cases[] = {
      {"level 1", 1, 0, false, {}, 2, 1},        {"level 5", 5, 0, false, {}, 6, 5},
      {"level 8", 8, 0, false, {}, 9, 8},        {"lock at stage 1", 4, 1, true, {}, 2, 1},
      {"lock at stage 3", 5, 3, true, {}, 4, 3}, {"lock at stage 0", 5, 0, true, {}, 2, 0},
      {"test level 5", 2, 0, false, 5, 6, 5},    {"test level 0", 2, 0, false, 0, 2, 0},
      {"test level 9", 2, 3, true, 9, 2, 9},
  };
  for (const Case& c : cases) {
    PuzzleGame g(false);
    g.save.set_int("level_save", c.level);
    g.save.set_int("prov_level_save", c.prov_level);
    g.save.set_bool("cardLock_Flag_save", c.lock);
    if (c.test_level) {
      g.settings.set("testmode", true);
      g.settings.set("test_level", *c.test_level);
    }
    Random replay = g.random;
    g.start();
    Predicted p = predict(replay, c.swaps);
    expect_deal(g, p, PuzzleGame::identity(), replay, c.what);
    EXPECT_EQ(g.gc().progress.deal_level, c.card_set_level) << c.what;
    // Later deals keep the count.
    Random again = g.random;
    const std::vector<int> before = g.places();
    g.gc().deal();
    expect_deal(g, predict(again, c.swaps), before, again, std::string(c.what) + ", second deal");
  }
}

TEST(Deal, FixedCountStartShowsTheMarks) {
  PuzzleGame g(false);
  g.save.set_int("level_save", 5);
  g.save.set_int("clear_count_save", 60);
  g.save.set_int("prov_level_save", 3);
  g.save.set_bool("cardLock_Flag_save", true);
  g.start();
  EXPECT_EQ(g.lines(EventKind::Log), (std::vector<std::string>{"clear_countにゃ〜60", "cardsToMatchしたにゃ〜4"}));
  for (const char* mark : {"Lockchu", "Lock_Stage", "card_countText"}) EXPECT_TRUE(g.active(mark)) << mark;
  EXPECT_EQ(g.text_of("card_countText"), "4");
  EXPECT_EQ(g.text_of("LevelText"), "5");
  EXPECT_EQ(g.text_of("clear_countText"), "60");
}

TEST(Deal, TestModeShowsTheTestLevelAndLeavesTheRest) {
  PuzzleGame g(false);
  g.save.set_int("clear_count_save", 60);
  g.save.set_bool("cardLock_Flag_save", true);
  g.settings.set("testmode", true);
  g.settings.set("test_level", 5);
  g.start();
  EXPECT_EQ(g.lines(EventKind::Log), (std::vector<std::string>{"clear_countにゃ〜60", "テストモードたにゃ〜5"}));
  EXPECT_EQ(g.gc().cardsToMatch, 6);
  EXPECT_EQ(g.text_of("card_countText"), "") << "the fixed-count label is not updated";
  EXPECT_EQ(g.text_of("LevelText"), "5");
  EXPECT_EQ(g.text_of("clear_countText"), "") << "the clear-count label is not set";
  for (const char* mark : {"Lockchu", "Lock_Stage", "card_countText"}) EXPECT_FALSE(g.active(mark)) << mark;
}

TEST(Deal, EveryCategoryOrderOccursAndNoDealRepeatsACategory) {
  PuzzleGame g;
  std::map<std::vector<int>, int> orders;
  constexpr int kDeals = 1200;
  for (int d = 0; d < kDeals; ++d) {
    g.gc().deal();
    const std::vector<int> order{g.gc().category_rand_00, g.gc().category_rand_01, g.gc().category_rand_02};
    ASSERT_EQ(std::set<int>(order.begin(), order.end()).size(), 3u) << "deal " << d;
    ++orders[order];
    for (int t : {g.gc().type_rand_00, g.gc().type_rand_01, g.gc().type_rand_02}) ASSERT_TRUE(t >= 0 && t < 4);
    ASSERT_TRUE(g.is_permutation_of_homes()) << "deal " << d;
  }
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, n] : orders) EXPECT_NEAR(n, kDeals / 6, kDeals / 24);
}

TEST(Deal, ADealWhoseEveryDrawKeepsTheCarComesOutSolved) {
  std::uint64_t seed = 0;
  for (std::uint64_t s = 1; s < 100000 && !seed; ++s) {
    Random r(s);
    Predicted p = predict(r, 2);
    if (p.j[0] == 0 && p.j[1] == 1) seed = s;
  }
  ASSERT_NE(seed, 0u);
  PuzzleGame g(false);
  g.random.reseed(seed);
  g.start();
  EXPECT_TRUE(g.gc().board().solved());
  g.drag(g.home(4), g.home(4));
  EXPECT_TRUE(g.gc().board().clearing);
  EXPECT_EQ(g.count(EventKind::Log, "クリア！"), 1);
}

TEST(Deal, EveryTenthFixedCountDealAsksForAnInterstitialBeforeItsDraw) {
  PuzzleGame g(false);
  g.save.set_bool("cardLock_Flag_save", true);
  g.save.set_int("prov_level_save", 3);
  g.start();    // deal 1
  g.wait(0.2);  // the first interstitial loads
  for (int deal = 2; deal <= 9; ++deal) g.gc().deal();
  EXPECT_EQ(g.count(EventKind::Ad, PuzzleGame::kInterstitialShow), 0);
  g.recorder.clear();
  g.gc().deal();  // deal 10
  ASSERT_EQ(g.recorder.events.size(), 2u);
  EXPECT_EQ(g.recorder.events[0].kind, EventKind::Ad);
  EXPECT_EQ(g.recorder.events[0].text, PuzzleGame::kInterstitialShow);
  EXPECT_EQ(g.recorder.events[1].text, "gachan") << "the request comes before the deal";
  EXPECT_EQ(g.gc().inter_count, 10);
  g.close_interstitial();

  // Released: deals are not counted; fixed again: the count goes on from 10.
  g.save.set_bool("cardLock_Flag_save", false);
  g.gc().lock_end();
  for (int i = 0; i < 12; ++i) g.gc().deal();
  EXPECT_EQ(g.gc().inter_count, 10);
  g.gc().progress.stage = 2;
  g.gc().lock_start();  // deal 11
  for (int deal = 12; deal <= 19; ++deal) g.gc().deal();
  g.recorder.clear();
  g.gc().deal();  // deal 20
  EXPECT_EQ(g.count(EventKind::Ad, PuzzleGame::kInterstitialShow), 1);
  EXPECT_EQ(g.gc().inter_count, 20);
}

}  // namespace
}  // namespace tp
