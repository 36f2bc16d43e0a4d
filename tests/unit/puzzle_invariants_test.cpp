// Random play against the board's invariants: drags, solves, waits, the menu's lock
// calls, resets, pauses and restarts in any order and at any moment. Throughout:
//  - outside a clear and without a car held, the nine cars stand one each on the nine
//    home places;
//  - the gate is closed exactly from a solving drop to the next deal;
//  - the level is the level table's for the clear count;
//  - a restart gives back the progress of the last write.
#include <gtest/gtest.h>
#include <random>

#include "platform/engine/view.h"
#include "puzzle/deal_rules.h"
#include "puzzle_fixture.h"

namespace tp {
namespace {

using test::PuzzleGame;

struct Record {
  int level, clear_count, clear_flag, clear_count_lock, clear_count_full, prov_level;
  bool lock;
  friend bool operator==(const Record&, const Record&) = default;
};

Record record_of(MainPuzzle& c) {
  return {c.progress.level,           c.progress.clear_count,      c.progress.clear_flag,
          c.progress.clears_past_cap, c.progress.clear_count_full, c.progress.stage,
          c.progress.locked};
}

// True when the last of the clear sound and the deal sound is the clear's.
bool inside_a_clear(const PuzzleGame& g) {
  for (auto it = g.recorder.events.rbegin(); it != g.recorder.events.rend(); ++it) {
    if (it->kind != EventKind::Sound) continue;
    if (it->text == "pingpong") return true;
    if (it->text == "gachan") return false;
  }
  return false;
}

void check(PuzzleGame& g, const std::string& step) {
  MainPuzzle& c = g.gc();
  // (During a clear the trains run off and come back; the deal at its end is checked.)
  const Board board = c.board();
  if (!board.held && !board.clearing) {
    ASSERT_TRUE(g.is_permutation_of_homes()) << step;
  }
  ASSERT_EQ(board.clearing, inside_a_clear(g)) << step;
  ASSERT_EQ(c.progress.level, deal::level_for_clear_count(c.progress.clear_count)) << step;
}

// What a start put up over the board (the rating dialog of a third start, the how-to page
// of a first one) is closed as a player would, by its close control: the cars under a
// pop-up's panel take no presses, and the random play is meant for the board.
void close_start_popups(PuzzleGame& g) {
  g.wait(0.8);  // popped in
  for (const auto& [tag, close] : {std::pair{"review", "review_close_btn"}, std::pair{"howto", "close_btn"}}) {
    const ObjectRef popup = g.scene().find_with_tag(tag);
    const ObjectRef control = popup ? popup->find_child(close) : ObjectRef{};
    if (!control) continue;
    const Vec2 at = screen_position(g.scene(), *control);
    g.frame({at, true, true, false});
    g.frame({at, false, false, true});
    g.close_interstitial();  // the how-to's close may show one
  }
}

TEST(PuzzleInvariants, HoldUnderRandomPlayAndMenuCalls) {
  for (unsigned seed : {1u, 2u, 3u}) {
    PuzzleGame g(false);
    g.random.reseed(seed);
    g.save.set_int("clear_count_save", 25);
    g.save.set_int("level_save", 2);
    g.start();
    std::mt19937 pick(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
    auto below = [&](int n) { return static_cast<int>(pick() % n); };
    for (int op = 0; op < 300; ++op) {
      const int kind = below(12);
      const std::string step =
          "seed " + std::to_string(seed) + " op " + std::to_string(op) + " kind " + std::to_string(kind);
      switch (kind) {
        case 0:
        case 1:
        case 2: {  // a drag of any car anywhere
          const Vec2 from = g.position(below(9));
          const Vec2 to = from + Vec2{uniform(-3, 3), uniform(-2, 2)};
          g.frame({g.to_screen(from), true, true, false});
          ASSERT_NO_FATAL_FAILURE(check(g, step));
          g.frame({g.to_screen(to), false, true, false});
          ASSERT_NO_FATAL_FAILURE(check(g, step));
          g.frame({g.to_screen(to), false, false, true});
          break;
        }
        case 3:
          if (!g.gc().board().clearing && !g.gc().board().paused) g.solve();
          break;
        case 4:
        case 5: {
          const int frames = below(150);
          for (int f = 0; f < frames; ++f) {
            g.frame();
            ASSERT_NO_FATAL_FAILURE(check(g, step));
          }
          break;
        }
        case 6:
          g.gc().progress.stage = 1 + below(8);
          g.gc().lock_start();
          break;
        case 7:
          g.save.set_bool("cardLock_Flag_save", false);
          g.gc().lock_end();
          break;
        case 8:
          if (below(4) == 0) {
            g.save.delete_all();
            g.gc().reset();
          }
          break;
        case 9:
          if (below(2))
            g.gc().raise_pause();
          else
            g.gc().clear_pause();
          break;
        case 10: {  // a car picked up and left held while a pause falls
          const Vec2 from = g.position(below(9));
          g.frame({g.to_screen(from), true, true, false});
          g.frame({g.to_screen(from + Vec2{uniform(-2, 2), 0}), false, true, false});
          g.gc().raise_pause();
          g.frame({g.to_screen(from), false, false, true});
          ASSERT_NO_FATAL_FAILURE(check(g, step));
          if (below(2)) g.gc().clear_pause();
          g.frame();
          break;
        }
        case 11: {
          const Record before = record_of(g.gc());
          g.start();
          ASSERT_EQ(record_of(g.gc()), before) << step << ": restart";
          close_start_popups(g);
          break;
        }
      }
      ASSERT_NO_FATAL_FAILURE(check(g, step));
    }
    EXPECT_GT(g.count(EventKind::Log, "クリア！"), 5) << "the random play did clear boards";
  }
}

}  // namespace
}  // namespace tp
