// The picture puzzle in its own scene: two trades a deal, the free drag in its box, the
// press sound anywhere in the band, the draw and its four log lines, the clear at once
// with the next deal at 3 s from the solved arrangement, and the board kept a
// permutation of the home places by shutting input from the solving drop to the deal.
#include <gtest/gtest.h>
#include <memory>

#include "platform/engine/engine.h"
#include "puzzle/deal_rules.h"
#include "puzzle/picture_puzzle.h"
#include "puzzle/solve_planner.h"
#include "puzzle/train_draw.h"
#include "scenes/scene_list.h"
#include "test_world.h"

namespace tp {
namespace {

constexpr double kStep = 1.0 / 60;

struct PictureGame : test::TestServices {
  ScreenSize screen{1920, 1080};
  std::unique_ptr<Engine> engine;
  ComponentRef<PicturePuzzle> director;
  struct TimedEvent {
    double time;
    Event event;
  };
  std::vector<TimedEvent> timed;

  explicit PictureGame(std::uint64_t seed = 12345) {
    random.reseed(seed);
    events.subscribe([this](const Event& e) { timed.push_back({engine ? engine->scene().time() : -1, e}); });
    engine = std::make_unique<Engine>(services, scenes::all_scenes());
    engine->start("PicturePuzzleScene");
    director = engine->scene().find_component<PicturePuzzle>("PuzzleDirector");
  }
  PicturePuzzle& d() { return *director; }
  Scene& scene() { return engine->scene(); }
  double now() { return scene().time(); }

  void frame(PointerState p = {}) { engine->run_frame(kStep, p, screen); }
  void wait(double seconds) {
    const double end = now() + seconds - 1e-9;
    while (now() < end) frame();
  }
  Vec2 to_screen(Vec2 world) { return scene().camera().world_to_screen({world.x, world.y, 0}, screen); }
  void drag(Vec2 from, Vec2 to) {
    frame({to_screen(from), true, true, false});
    frame({to_screen(to), false, true, false});
    frame({to_screen(to), false, false, true});
  }
  Vec2 home(int place) { return d().board().homes[place]; }
  Vec2 position(int car) { return d().board().cars[car]; }
  // Where the car's object is shown, which the run-off moves on its own.
  Vec2 shown_at(int car) { return d().pieces[car]->position().xy(); }
  std::vector<Vec2> positions() {
    std::vector<Vec2> out;
    for (int i = 0; i < 9; ++i) out.push_back(position(i));
    return out;
  }
  // For each car the home place it stands on (within 1e-4), or -1.
  std::vector<int> places() {
    std::vector<int> out;
    for (int car = 0; car < 9; ++car) {
      int found = -1;
      for (int p = 0; p < 9; ++p)
        if (distance_xy({position(car).x, position(car).y, 0}, {home(p).x, home(p).y, 0}) < 1e-4f) found = p;
      out.push_back(found);
    }
    return out;
  }
  bool is_permutation_of_homes() {
    std::vector<bool> seen(9, false);
    for (int place : places()) {
      if (place < 0 || seen[place]) return false;
      seen[place] = true;
    }
    return true;
  }
  // Plays the deal to the solving drop by neighbour drags; false when it cannot.
  bool solve() {
    auto plan = solve::plan(positions(), d().board().homes);
    if (!plan) return false;
    if (plan->empty()) drag(home(0), home(0));
    for (const solve::Drag& step : *plan) drag(home(step.from), home(step.to));
    return d().board().clearing;
  }
  std::vector<double> times_of(EventKind kind, std::string_view text) const {
    std::vector<double> out;
    for (const auto& t : timed)
      if (t.event.kind == kind && t.event.text == text) out.push_back(t.time);
    return out;
  }
  int count(EventKind kind, std::string_view text) const { return static_cast<int>(times_of(kind, text).size()); }
  int deals() const {
    int n = 0;
    for (const auto& t : timed) n += t.event.kind == EventKind::Log && t.event.text.starts_with("category_rand_00");
    return n;
  }
  std::string picture(ObjectRef o) { return o->get<SpriteRenderer>()->picture; }
};

// What a deal made from the solved arrangement leaves, replayed on a copy of the random
// generator taken just before it: the draw, then `trades` trades. `after` is the
// generator as the deal leaves it.
struct ModelDeal {
  deal::DrawnTrains drawn;
  std::vector<int> places{0, 1, 2, 3, 4, 5, 6, 7, 8};
  Random after;
};
ModelDeal model_deal(Random r, const Catalogue& catalogue, int trades) {
  ModelDeal m{deal::draw_three_trains(r, catalogue), {0, 1, 2, 3, 4, 5, 6, 7, 8}, r};
  for (int i = 0; i < trades; ++i) {
    const int j = m.after.range(0, 9);
    std::swap(m.places[i], m.places[j]);
  }
  return m;
}

TEST(PicturePuzzle, EveryFirstDealMakesExactlyTwoTrades) {
  for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u, 1000u}) {
    PictureGame g(seed);
    const Random before = g.random;
    g.frame();  // the director's first frame deals
    const ModelDeal m = model_deal(before, *g.d().dataStructure, 2);
    EXPECT_EQ(g.places(), m.places) << "seed " << seed;
    Random left = g.random, expected = m.after;
    EXPECT_EQ(left.next_u32(), expected.next_u32()) << "seed " << seed << ": the deal drew more or less than 2 trades";
    EXPECT_EQ(g.d().level, 1);
  }
}

TEST(PicturePuzzle, DragMovesFreelyInsideItsBox) {
  struct Case {
    Vec2 pointer_offset, held_offset;
  };
  const Case cases[] = {{{5, -3}, {2, -1}},     {{-5, 3}, {-2, 1}},
                        {{1, 0.5f}, {1, 0.5f}}, {{-0.7f, -0.9f}, {-0.7f, -0.9f}},
                        {{0, 4}, {0, 1}},       {{3, 0.2f}, {2, 0.2f}}};
  for (const Case& c : cases) {
    PictureGame g;
    g.frame();
    const Vec2 from = g.position(4);
    g.frame({g.to_screen(from), true, true, false});
    ASSERT_TRUE(g.d().board().held);
    const Vec2 at = from + c.pointer_offset;
    g.frame({g.to_screen(at), false, true, false});
    const Vec3 held = g.d().pieces[*g.d().board().held]->position();  // as the car is shown
    EXPECT_NEAR(held.x, from.x + c.held_offset.x, 1e-3) << c.pointer_offset.x << "," << c.pointer_offset.y;
    EXPECT_NEAR(held.y, from.y + c.held_offset.y, 1e-3) << c.pointer_offset.x << "," << c.pointer_offset.y;
    EXPECT_EQ(held.z, -1);
  }
}

TEST(PicturePuzzle, PressSoundsAnywhereInsideTheBandAndNowhereOutside) {
  struct Case {
    const char* what;
    Vec2 screen_point;  // {-1, -1}: on car 4
    int po;
    bool picks_up;
  };
  const Case cases[] = {{"on a car", {-1, -1}, 1, true},
                        {"empty space in the band", {100, 540}, 1, false},
                        {"band's lower limit", {100, 108}, 1, false},
                        {"bottom tenth", {960, 100}, 0, false},
                        {"top tenth", {960, 980}, 0, false}};
  for (const Case& c : cases) {
    PictureGame g;
    g.frame();
    const Vec2 at = c.screen_point.x < 0 ? g.to_screen(g.position(4)) : c.screen_point;
    g.frame({at, true, true, false});
    EXPECT_EQ(g.count(EventKind::Sound, "po"), c.po) << c.what;
    EXPECT_EQ(g.d().board().held.has_value(), c.picks_up) << c.what;
    g.frame({at, false, false, true});
    EXPECT_TRUE(g.is_permutation_of_homes()) << c.what;
  }
}

TEST(PicturePuzzle, TrainThreeComesFromTheCategoryLeftOver) {
  PictureGame g;
  g.frame();
  const Catalogue& catalogue = *g.d().dataStructure;
  std::array<int, 3> first_categories{};
  for (int deal = 0; deal < 300; ++deal) {
    g.d().deal();
    const PicturePuzzle& d = g.d();
    const int c0 = d.category_rand_00, c1 = d.category_rand_01, c2 = d.category_rand_02;
    ASSERT_TRUE(c0 != c1 && c1 != c2 && c0 != c2) << c0 << c1 << c2;
    ASSERT_EQ(c0 + c1 + c2, 3);
    ++first_categories[c0];
    const auto& train3 = catalogue.categorys[c2]->types.at(d.type_rand_02)->elements;
    EXPECT_EQ(g.picture(d.piece_03_0), train3[3].t_Sprite);
    EXPECT_EQ(g.picture(d.piece_07), train3[0].t_Sprite);
  }
  for (int c = 0; c < 3; ++c) EXPECT_GT(first_categories[c], 50) << "category " << c << " as train 1";
}

TEST(PicturePuzzle, EachDealLogsItsFourDrawsInOrder) {
  PictureGame g;
  const auto draw_lines = [&] {
    const PicturePuzzle& d = g.d();
    return std::vector<std::string>{"category_rand_00したにゃ〜" + std::to_string(d.category_rand_00),
                                    "type_rand_00したにゃ〜" + std::to_string(d.type_rand_00),
                                    "type_rand_01したにゃ〜" + std::to_string(d.type_rand_01),
                                    "type_rand_02したにゃ〜" + std::to_string(d.type_rand_02)};
  };
  g.frame();
  std::vector<std::string> expected = draw_lines();
  ASSERT_TRUE(g.solve());
  expected.push_back("クリア！");
  g.wait(3.1);
  for (const std::string& line : draw_lines()) expected.push_back(line);
  EXPECT_EQ(g.recorder.lines(EventKind::Log), expected);
}

TEST(PicturePuzzle, ClearRunsOffAtOnceAndDealsAtThreeSecondsFromTheSolvedPlaces) {
  PictureGame g;
  g.frame();
  ASSERT_TRUE(g.solve());
  const double t0 = g.times_of(EventKind::Log, "クリア！").at(0);
  EXPECT_EQ(g.times_of(EventKind::Sound, "pingpong"), std::vector<double>{t0});
  EXPECT_EQ(g.times_of(EventKind::Sound, "soukouon"), std::vector<double>{t0});
  EXPECT_EQ(g.count(EventKind::Sound, "gachan"), 0);
  const std::vector<int> solved = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(g.places(), solved);
  for (ObjectRef icon : {g.d().piece_01_0, g.d().piece_02_0, g.d().piece_03_0}) EXPECT_FALSE(icon->active_self());

  g.wait(1.5);  // t0 + 1.5: every car 25 units left, still on its row
  for (int car = 0; car < 9; ++car) {
    EXPECT_NEAR(g.shown_at(car).x, g.home(car).x - 25, 1e-4) << car;
    EXPECT_NEAR(g.shown_at(car).y, g.home(car).y, 1e-4) << car;
    EXPECT_EQ(g.position(car), g.home(car)) << "the board stays solved while its trains run";
    EXPECT_TRUE(g.d().pieces[car]->active_self()) << "the cars stay visible";
  }

  // Frame by frame up to the deal, keeping the generator as it was before each frame.
  Random before = g.random;
  const int deals_before = g.deals();
  while (g.deals() == deals_before && g.now() < t0 + 4) {
    before = g.random;
    g.frame();
  }
  ASSERT_EQ(g.deals(), deals_before + 1);
  const double dealt_at = g.timed.back().time;
  EXPECT_GE(dealt_at, t0 + 3 - 1e-6);
  EXPECT_LT(dealt_at, t0 + 3 + kStep - 1e-6);
  for (ObjectRef icon : {g.d().piece_01_0, g.d().piece_02_0, g.d().piece_03_0}) EXPECT_TRUE(icon->active_self());
  // The jump back due in the deal's own frame moved no car off the new deal.
  for (int car = 0; car < 9; ++car) EXPECT_EQ(g.shown_at(car), g.position(car)) << car;
  // The shuffle started from the solved arrangement: the cars had jumped back first.
  const ModelDeal m = model_deal(before, *g.d().dataStructure, 2);
  EXPECT_EQ(g.places(), m.places);
  EXPECT_FALSE(g.d().board().clearing);
  g.wait(1);  // no run-off step is left to move a car after the deal
  EXPECT_EQ(g.places(), m.places);
  for (int car = 0; car < 9; ++car) EXPECT_EQ(g.shown_at(car), g.position(car)) << car;
}

TEST(PicturePuzzle, InputDuringTheRunOffIsIgnoredSoTheBoardStaysSolvable) {
  PictureGame g;
  g.frame();
  ASSERT_TRUE(g.solve());
  const int po_at_clear = g.count(EventKind::Sound, "po");
  g.wait(0.5);
  // Mid-run the cars of a column still stand one above the other: dragging one down onto
  // the next would trade their rows while the jump back restores only x.
  g.drag(g.position(0), g.position(0) + Vec2{0, -1.5f});
  g.drag(g.home(4), g.home(5));                          // empty places now
  g.frame({g.to_screen(g.home(4)), true, true, false});  // held across the deal
  for (int i = 0; i < 200; ++i) g.frame({g.to_screen(g.home(4)), false, true, false});
  EXPECT_EQ(g.count(EventKind::Sound, "po"), po_at_clear) << "no press is read from the drop to the deal";
  EXPECT_EQ(g.deals(), 2);
  g.frame({g.to_screen(g.home(4)), false, false, true});
  EXPECT_TRUE(g.is_permutation_of_homes());
  EXPECT_TRUE(g.solve());
}

TEST(PicturePuzzle, EndlessPlayWithStrayInputKeepsTheBoardAPermutation) {
  PictureGame g(99);
  g.frame();
  Random fuzz(5);
  const auto stray_drag = [&] {
    const Vec2 a{fuzz.range(-800, 800) / 100.0f, fuzz.range(-380, 380) / 100.0f};
    const Vec2 b{a.x + fuzz.range(-300, 300) / 100.0f, a.y + fuzz.range(-200, 200) / 100.0f};
    g.drag(a, b);
  };
  for (int round = 0; round < 6; ++round) {
    // Stray drags between random points around the board, through the run-off and after
    // the deal, then the deal solved.
    while (g.d().board().clearing) stray_drag();
    for (int k = 0; k < 10; ++k) {
      stray_drag();
      if (!g.d().board().clearing) {
        ASSERT_TRUE(g.is_permutation_of_homes()) << "round " << round << " drag " << k;
      }
    }
    if (!g.d().board().clearing) {
      ASSERT_TRUE(g.solve()) << "round " << round;
    }
  }
  g.wait(3.1);
  EXPECT_EQ(g.deals(), 7);
  EXPECT_TRUE(g.is_permutation_of_homes());
}

}  // namespace
}  // namespace tp
