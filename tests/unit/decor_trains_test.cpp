// The passing trains and the background panels: which trains set off and from where,
// the hand-over to exactly one new train from the first list, the chain that a 50 s
// train ends, and the panels' path from moving in to their removal.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "decor/background_panels.h"
#include "decor/passing_train_movers.h"
#include "decor/passing_trains.h"
#include "test_world.h"

namespace tp {
namespace {

enum class Mover { Fifty, Hundred, HundredFifty };

Template train(std::string name, Mover m) {
  ObjectDef def(std::move(name));
  if (m == Mover::Fifty) def.add<PassingTrainShort>();
  if (m == Mover::Hundred) def.add<PassingTrainHandOver>();
  if (m == Mover::HundredFifty) def.add<PassingTrainLong>();
  return make_template(std::move(def));
}

std::vector<Template> list(const char* prefix, Mover m) {
  std::vector<Template> out;
  for (int i = 0; i < 38; ++i) out.push_back(train(prefix + std::to_string(i), m));
  return out;
}

// A source whose first list ("a0".."a37") and second list ("b0".."b37") carry one mover each.
struct TrainWorld : test::TestWorld {
  TrainWorld(Mover first, Mover second) {
    canvas = scene.instantiate(ObjectDef("UshiroCanvas").at({0, -1, 0}));
    ObjectRef s = scene.instantiate(ObjectDef("Ushirodensha").add<PassingTrains>([&](PassingTrains& u) {
      u.canvas = canvas;
      u.ryuvo = list("a", first);
      u.ryuvo2 = list("b", second);
    }));
    source = s->get_ref<PassingTrains>();
  }
  std::vector<ObjectRef> trains() const { return canvas->children(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (ObjectRef t : trains()) out.push_back(t->name());
    return out;
  }
  ObjectRef canvas;
  ComponentRef<PassingTrains> source;
};

bool from_first_list(const std::string& name) { return name[0] == 'a'; }

TEST(PassingTrains, OneTrainFromEachListSetsOffOnTheFirstFrame) {
  TrainWorld w(Mover::Hundred, Mover::Hundred);
  EXPECT_TRUE(w.trains().empty()) << "nothing before the source's first frame";
  w.frame();
  const auto trains = w.trains();
  ASSERT_EQ(trains.size(), 2u);
  EXPECT_TRUE(from_first_list(trains[0]->name()));
  EXPECT_EQ(trains[0]->local_position(), (Vec3{-2600, -219, 1456}));
  EXPECT_FALSE(from_first_list(trains[1]->name()));
  EXPECT_EQ(trains[1]->local_position(), (Vec3{-5300, -219, 1456}));
  EXPECT_EQ(trains[0]->position(), (Vec3{-2600, -220, 1456})) << "placed under the canvas";
}

// For each mover: the train crosses at constant speed to x 2600 in its travel time and
// then either hands over to one new train of the first list or ends its chain.
TEST(PassingTrains, EachMoverCrossesInItsTimeThenHandsOverOrEndsTheChain) {
  struct Case {
    Mover mover;
    double travel;
    bool hands_over;
  };
  for (const Case c :
       {Case{Mover::Fifty, 50, false}, Case{Mover::Hundred, 100, true}, Case{Mover::HundredFifty, 150, true}}) {
    SCOPED_TRACE(c.travel);
    // The second list's train is a 50 s one far behind; it arrives first only for the
    // 50 s case, and then together with the first.
    TrainWorld w(c.mover, Mover::Fifty);
    w.frame();
    const double t0 = w.scene.time();  // the trains' first frame is the next one
    ObjectRef first = w.trains()[0];
    w.run_until(t0 + c.travel / 2);
    EXPECT_NEAR(first->local_position().x, 0, 1) << "halfway at half time: linear";
    EXPECT_EQ(first->local_position().y, -219);
    EXPECT_EQ(first->local_position().z, 1456);
    w.run_until(t0 + c.travel - 0.01);  // up to the frame before the arrival
    ASSERT_TRUE(first);
    EXPECT_LT(first->local_position().x, 2600);
    w.frame();  // the frame at t0 + travel
    EXPECT_FALSE(first) << "removed on arrival";
    std::vector<std::string> new_ones;
    for (ObjectRef t : w.trains())
      if (t->local_position().x == -2650) new_ones.push_back(t->name());
    if (c.hands_over) {
      ASSERT_EQ(new_ones.size(), 1u) << "exactly one new train";
      EXPECT_TRUE(from_first_list(new_ones[0])) << new_ones[0];
    } else {
      EXPECT_TRUE(new_ones.empty());
    }
  }
}

TEST(PassingTrains, ATrainOfTheSecondListHandsOverToTheFirstListOnly) {
  TrainWorld w(Mover::HundredFifty, Mover::Hundred);
  w.run_until(100.05);
  const auto names = w.names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(from_first_list(names[0]) && from_first_list(names[1])) << names[0] << " " << names[1];
}

TEST(PassingTrains, WhenEveryTemplateCarriesTheFiftySecondMoverTheStartTrainsAreTheOnlyOnes) {
  TrainWorld w(Mover::Fifty, Mover::Fifty);
  std::size_t most = 0;
  for (int i = 0; i < 60 * 120; ++i) {
    w.frame();
    most = std::max(most, w.trains().size());
  }
  EXPECT_EQ(most, 2u);
  EXPECT_TRUE(w.trains().empty());
}

TEST(PassingTrains, DrawsReachEveryTemplateOfTheListAndTheSecondListHasItsOwnStart) {
  TrainWorld w(Mover::Fifty, Mover::Fifty);
  bool first_seen = false, last_seen = false;
  for (int i = 0; i < 1000 && !(first_seen && last_seen); ++i) {
    w.source->send_hand_over_train();
    const std::string name = w.trains().back()->name();
    first_seen = first_seen || name == "a0";
    last_seen = last_seen || name == "a37";
    EXPECT_EQ(w.trains().back()->local_position(), (Vec3{-2650, -219, 1456}));
  }
  EXPECT_TRUE(first_seen && last_seen) << "the bound is the list's length, 38";
  w.source->send_second_list_train();
  EXPECT_FALSE(from_first_list(w.trains().back()->name()));
  EXPECT_EQ(w.trains().back()->local_position(), (Vec3{-4700, -219, 1456}));
}

TEST(PassingTrains, DealsDoNotDependOnTheTrains) {
  // The trains draw from their own stream: the shared generator is left as it was.
  TrainWorld w(Mover::Hundred, Mover::Hundred);
  Random untouched{12345};
  w.frame();
  for (int i = 0; i < 20; ++i) w.source->send_hand_over_train();
  EXPECT_EQ(w.random.next_u32(), untouched.next_u32());
}

// ---- Background panels

struct PanelTrace {
  std::vector<float> y;   // after each frame the panel was still there
  int turned_after = -1;  // the frame (0-based) at whose end jikkou became 1
  bool removed = false;
};

template <typename Panel>
PanelTrace run_panel(float start_y, int max_frames = 2000) {
  test::TestWorld w;
  ObjectRef p = w.scene.instantiate(ObjectDef("panel").at({1.5f, start_y, 7}).add<Panel>());
  PanelTrace trace;
  for (int i = 0; i < max_frames; ++i) {
    w.frame();
    if (!p) {
      trace.removed = true;
      break;
    }
    EXPECT_EQ(p->position().x, 1.5f);
    EXPECT_EQ(p->position().z, 7);
    trace.y.push_back(p->position().y);
    if (trace.turned_after < 0 && p->get<Panel>()->jikkou == 1) trace.turned_after = i;
  }
  return trace;
}

TEST(BackgroundPanels, ComeInTurnAtZeroWithoutPauseAndGoPastTheirLimit) {
  struct Case {
    const char* what;
    std::function<PanelTrace()> run;
    float in;     // direction while moving in
    float limit;  // removed once past it
  };
  const Case cases[] = {
      {"from above", [] { return run_panel<BackgroundPanelFromAbove>(3); }, -1, 16.5f},
      {"from below", [] { return run_panel<BackgroundPanelFromBelow>(-3); }, 1, -8.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PanelTrace t = c.run();
    ASSERT_TRUE(t.removed);
    ASSERT_GE(t.turned_after, 1);
    const int k = t.turned_after;
    // Moving in: 0.08 a frame, and the turn comes on the first frame at or past 0.
    for (int i = 1; i <= k; ++i) EXPECT_NEAR((t.y[i] - t.y[i - 1]) * c.in, 0.08f, 1e-4);
    EXPECT_GE(t.y[k] * c.in, 0) << "reached 0";
    EXPECT_LT(t.y[k - 1] * c.in, 0) << "not before";
    // Straight back out the next frame, until past the limit.
    for (std::size_t i = k + 1; i < t.y.size(); ++i) EXPECT_NEAR((t.y[i] - t.y[i - 1]) * c.in, -0.08f, 1e-4);
    EXPECT_LE(t.y.back() * -c.in, c.limit * -c.in) << "still inside the limit on its last frame";
    EXPECT_GT((t.y.back() - 0.08f * c.in) * -c.in, c.limit * -c.in) << "the next step passes it";
  }
}

TEST(BackgroundPanels, EdgeStarts) {
  // From above, starting at or below 0: turns on its first frame and rises past 16.5.
  PanelTrace low = run_panel<BackgroundPanelFromAbove>(-1);
  EXPECT_EQ(low.turned_after, 0);
  EXPECT_NEAR(low.y[0], -1.08f, 1e-4);
  EXPECT_GT(low.y[1], low.y[0]);
  EXPECT_TRUE(low.removed);
  EXPECT_GT(low.y.back(), 16.4f);
  // From below, starting above 16.5: gone on its first frame.
  PanelTrace high = run_panel<BackgroundPanelFromBelow>(17);
  EXPECT_TRUE(high.removed);
  EXPECT_TRUE(high.y.empty());
  // From below, starting at or above 0 (but not above 16.5): turns at once and sinks.
  PanelTrace mid = run_panel<BackgroundPanelFromBelow>(5);
  EXPECT_EQ(mid.turned_after, 0);
  EXPECT_TRUE(mid.removed);
  EXPECT_LT(mid.y.back(), -8.4f);
}

}  // namespace
}  // namespace tp
