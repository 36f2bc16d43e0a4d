// Tweens: values along every curve, delay, yo-yo, sequences, lifetime, and the promise
// that the reserved room for 800 tweens and 200 sequences allocates nothing.
#include <gtest/gtest.h>

#include "allocation_count.h"
#include "platform/engine/visuals.h"
#include "test_world.h"

namespace tp {
namespace {

struct CurvePoint {
  Ease curve;
  float t;
  float expected;
};

TEST(Easing, CurvesHitTheirKnownValues) {
  // Values from the usual easing formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and OutElastic
  // at 0.1 is 1 + 0.5 * sin(30 degrees) = 1.25. OutBack is already past 1 at half time, so a
  // result clamped to 0..1 would fail.
  const CurvePoint points[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::Default, 0.5f, 0.75f},  // the default is OutQuad
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutElastic, 0.1f, 1.25f},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(static_cast<int>(p.curve));
    EXPECT_NEAR(ease(p.curve, p.t), p.expected, 1e-4f);
  }
}

// Equality is exact because a finished tween has to land on its end value. The usual elastic
// formula alone leaves about 1 + 0.5 / 1024 = 1.0005 at t = 1.
TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease c : {Ease::Default, Ease::Linear, Ease::InSine, Ease::OutQuad, Ease::OutBack, Ease::OutElastic}) {
    EXPECT_EQ(ease(c, 0), 0.0f);
    EXPECT_EQ(ease(c, 1), 1.0f);
  }
}

TEST(Easing, OutBackOvershootsAndOutElasticSettlesAtOne) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.005f);
  // The spring swings past 1 early, then stays within 0.2 % of it over the last third.
  EXPECT_GT(ease(Ease::OutElastic, 0.1f), 1.2f);
  for (int i = 70; i <= 100; ++i) EXPECT_NEAR(ease(Ease::OutElastic, i / 100.0f), 1.0f, 0.01f);
}

TEST(Tweens, EachPropertyReachesExactlyItsEndValueOnTime) {
  test::TestWorld w;
  ObjectRef o = w.scene.instantiate(ObjectDef("o").at({1, 2, 3}).add<CanvasGroup>());
  auto& t = w.scene.tweens();
  // Four tweens share one object and one end time. scale_x and scale_y must each leave the other
  // axis and z alone, or the scale could not end at {3, 4, 1}.
  t.move(o, {5, 6, 7}, 0.5f).ease(Ease::OutElastic);
  t.scale_x(o, 3, 0.5f).ease(Ease::OutBack);
  t.scale_y(o, 4, 0.5f).ease(Ease::InSine);
  t.fade(o, 0, 0.5f);
  w.run_until(0.5 - 1.0 / 60);
  EXPECT_NE(o->position(), (Vec3{5, 6, 7}));
  w.frame();  // the frame at t = 0.5
  EXPECT_EQ(o->position(), (Vec3{5, 6, 7}));
  EXPECT_EQ(o->local_scale(), (Vec3{3, 4, 1}));
  EXPECT_EQ(o->get<CanvasGroup>()->alpha, 0.0f);
}

TEST(Tweens, XAloneLocalPositionAndLinearMidpoint) {
  test::TestWorld w;
  ObjectRef parent = w.scene.instantiate(ObjectDef("p").at({100, 0, 0}).scaled({2, 2, 1}));
  ObjectRef child = w.scene.instantiate(ObjectDef("c").at({1, 1, 0}), parent);
  w.scene.tweens().move_local(child, {11, 1, 0}, 1).ease(Ease::Linear);
  ObjectRef car = w.scene.instantiate(ObjectDef("car").at({0, 3, -1}));
  w.scene.tweens().move_x(car, -25, 1).ease(Ease::Linear);
  // Halfway, the child's local x is 1 + 10 / 2 = 6. Its parent stands at 100 with scale 2, so its
  // world x is 100 + 2 * 6 = 112. move_x must keep the car's y and z.
  w.run_until(0.5);
  EXPECT_NEAR(child->local_position().x, 6, 1e-4);
  EXPECT_NEAR(child->position().x, 112, 1e-3);
  EXPECT_NEAR(car->position().x, -12.5f, 1e-4);
  EXPECT_EQ(car->position().y, 3);
  EXPECT_EQ(car->position().z, -1);
}

TEST(Tweens, DelayHoldsTheStartValueAndTakesItWhenTheDelayEnds) {
  test::TestWorld w;
  ObjectRef o = w.scene.create("o");
  bool done = false;
  // With a duration of zero the tween jumps to 10 in the frame in which its delay ends, and that
  // frame also calls on_complete. Until then it must not write the position, so the 4 set
  // meanwhile stays.
  w.scene.tweens().move_x(o, 10, 0).delay(2).on_complete([&done] { done = true; });
  w.run_until(1);
  o->set_position({4, 0, 0});  // moved by someone else while the tween waits
  w.run_until(2 - 1.0 / 60);
  EXPECT_FALSE(done);
  EXPECT_EQ(o->position().x, 4);
  w.frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(o->position().x, 10);
}

TEST(Tweens, YoyoGoesThereAndBackWithoutEnd) {
  test::TestWorld w;
  ObjectRef o = w.scene.create("btn");
  bool completed = false;
  w.scene.tweens().move_local(o, {0, -140, 3000}, 0.3f).ease(Ease::Linear).yoyo_forever().on_complete([&] {
    completed = true;
  });
  // Each leg takes 0.3 s: halfway out at 0.15, at the far end at 0.3, halfway back at 0.45 and
  // home at 0.6.
  w.run_until(0.15);
  EXPECT_NEAR(o->local_position().y, -70, 1e-3);
  w.run_until(0.3);
  EXPECT_NEAR(o->local_position().y, -140, 1e-3);
  w.run_until(0.45);
  EXPECT_NEAR(o->local_position().y, -70, 1e-3);
  w.run_until(0.6);
  EXPECT_NEAR(o->local_position().y, 0, 1e-3);
  // A hundred round trips later it is still one running tween. Removing its object ends it; the
  // count is read after one more frame.
  w.run_until(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(w.scene.tweens().running_tweens(), 1u);
  w.scene.remove(o);
  w.frame();
  EXPECT_EQ(w.scene.tweens().running_tweens(), 0u);
}

TEST(TweenSequences, AppendRunsAfterThePreviousAndJoinRunsBeside) {
  test::TestWorld w;
  ObjectRef o = w.scene.create("panel");
  o->set_local_scale({0, 0, 1});
  ObjectRef side = w.scene.create("side");
  auto& t = w.scene.tweens();
  bool done = false;
  // The first step fills 0 to 0.1 s, the second 0.1 to 0.7 s. The joined move starts with the
  // second step, so at 0.4 s it is (0.4 - 0.1) / 0.6 = half done, at x = 3.
  t.sequence(o)
      .append(t.scale(o, {1.1f, 1.1f, 1}, 0.1f).ease(Ease::OutBack))
      .append(t.scale(o, {1, 1, 1}, 0.6f).ease(Ease::OutElastic))
      .join(t.move_x(side, 6, 0.6f).ease(Ease::Linear))
      .on_complete([&done] { done = true; });
  w.run_until(0.1);
  EXPECT_NEAR(o->local_scale().x, 1.1f, 1e-5);
  EXPECT_EQ(side->position().x, 0) << "the joined tween starts with the second step";
  w.run_until(0.4);
  EXPECT_NEAR(side->position().x, 3, 1e-3);
  w.run_until(0.7 - 1.0 / 60);
  EXPECT_FALSE(done);
  w.frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(o->local_scale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(side->position().x, 6);
}

TEST(TweenSequences, RemovingTheOwnerEndsTheSequenceWithoutCallbacks) {
  test::TestWorld w;
  ObjectRef o = w.scene.create("panel");
  auto& t = w.scene.tweens();
  int callbacks = 0;
  // The inner tween and the sequence count into the same variable, so a call from either one fails
  // the test. The waits below run past 1 s, when the scale would have finished.
  t.sequence(o).append(t.scale(o, {2, 2, 2}, 1).on_complete([&] { ++callbacks; })).on_complete([&] { ++callbacks; });
  w.wait(0.5);
  w.scene.remove(o);
  w.wait(1);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(t.running_sequences(), 0u);
  EXPECT_EQ(t.running_tweens(), 0u);
}

TEST(TweenCapacity, EightHundredTweensAndTwoHundredSequencesAllocateNothing) {
  test::TestWorld w;
  std::vector<ObjectRef> objects;
  for (int i = 0; i < 200; ++i) objects.push_back(w.scene.create("o"));
  auto& t = w.scene.tweens();
  t.reserve(800, 200);
  w.frame();
  int finished = 0;
  double now = w.scene.time();
  // Two rounds: the second reuses the slots the first one freed.
  for (int round = 0; round < 2; ++round) {
    // The tweens are advanced here by the test's own clock instead of scene frames, so new ones
    // must start from now, where the previous round stopped.
    t.set_clock(now);
    test::start_counting_allocations();
    for (int i = 0; i < 400; ++i)
      t.move_x(objects[i % 200], float(i), 0.5f).ease(Ease::OutBack).on_complete([&finished] { ++finished; });
    // 400 moves plus two scales in each of 200 sequences make the 800 tweens. Only the second
    // scale has a callback, so a round finishes 400 + 200 = 600.
    for (int i = 0; i < 200; ++i)
      t.sequence(objects[i])
          .append(t.scale(objects[i], {1.1f, 1.1f, 1}, 0.1f))
          .append(t.scale(objects[i], {1, 1, 1}, 0.2f).on_complete([&finished] { ++finished; }));
    EXPECT_EQ(t.running_tweens(), 800u);
    EXPECT_EQ(t.running_sequences(), 200u);
    for (int f = 0; f < 40; ++f) t.advance(now += 1.0 / 60);
    EXPECT_EQ(test::stop_counting_allocations(), 0) << "round " << round;
    EXPECT_EQ(t.running_tweens(), 0u);
  }
  EXPECT_EQ(finished, 2 * 600);
}

// Past the reserved room the pools grow: every tween still runs, and a callback that starts
// the next tween while the pool grows under it keeps its own and the new one's.
TEST(TweenCapacity, BeyondTheReservedRoomEveryTweenRunsAndChainsItsCallback) {
  test::TestWorld w;
  ObjectRef o = w.scene.create("o");
  auto& t = w.scene.tweens();
  const int count = static_cast<int>(Tweens::kReservedTweens) + 300;
  int first = 0, second = 0;
  for (int i = 0; i < count; ++i)
    t.move_x(o, float(i), 0.1f).on_complete([&t, o, &first, &second] {
      ++first;
      t.move_x(o, -1, 0.1f).on_complete([&second] { ++second; });
    });
  for (int i = 0; i < 2 * static_cast<int>(Tweens::kReservedSequences) + 50; ++i)
    t.sequence(o).append(t.scale(o, {2, 2, 1}, 0.1f)).on_complete([&second] { ++second; });
  w.wait(0.5);
  EXPECT_EQ(first, count);
  // second counts one chained tween for each first tween, plus one completion for each sequence.
  EXPECT_EQ(second, count + 2 * static_cast<int>(Tweens::kReservedSequences) + 50);
  EXPECT_EQ(t.running_tweens(), 0u);
  EXPECT_EQ(t.running_sequences(), 0u);
}

}  // namespace
}  // namespace tp
