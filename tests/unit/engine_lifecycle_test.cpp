// The component lifecycle, finding objects, template copies and removal.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/engine/visuals.h"
#include "test_world.h"

namespace tp {
namespace {

// Writes every lifecycle step it receives into a shared journal.
class Probe : public Component {
  TP_COMPONENT(Probe)
 public:
  // Not owned. It must outlive the world, since teardown also writes to it; null turns the notes
  // off.
  std::vector<std::string>* journal = nullptr;
  std::string id = "p";
  int frames = 0;
  std::function<void(Probe&)> on_first;  // runs inside on_first_frame
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_first_frame() override {
    // Noted before the callback runs, so whatever on_first creates appears after this entry in the
    // journal.
    note("first");
    if (on_first) on_first(*this);
  }
  void on_frame() override {
    ++frames;
    note("frame");
  }
  void on_disable() override { note("disable"); }
  void on_remove() override { note("remove"); }

 private:
  void note(const char* step) {
    if (journal) journal->push_back(id + ":" + step);
  }
};

// Runs `step` in every frame's every-frame step.
class EveryFrame : public Component {
  TP_COMPONENT(EveryFrame)
 public:
  // May be left empty. Steps capture locals of the test by reference, so those must live as long
  // as frames are run.
  std::function<void()> step;
  void on_frame() override {
    if (step) step();
  }
};

TEST(SceneLifecycle, StepsRunInOrderAcrossCreationFramesDeactivationAndRemoval) {
  std::vector<std::string> j;  // outlives the world, whose teardown still reports
  test::TestWorld w;
  ObjectRef a = w.scene.instantiate(ObjectDef("a").add<Probe>([&](Probe& p) { p.journal = &j; }));
  // Creation and enabling happen inside instantiate, before any frame.
  EXPECT_EQ(j, (std::vector<std::string>{"p:create", "p:enable"}));

  w.frame();
  w.frame();
  // The first-frame step runs once, just ahead of the first every-frame step and in the same
  // frame.
  EXPECT_EQ(j, (std::vector<std::string>{"p:create", "p:enable", "p:first", "p:frame", "p:frame"}));

  j.clear();
  a->set_active(false);
  w.frame();
  a->set_active(true);
  w.frame();
  // Switching back on repeats neither the creation nor the first-frame step, and the frame spent
  // inactive leaves no entry.
  EXPECT_EQ(j, (std::vector<std::string>{"p:disable", "p:enable", "p:frame"}));

  j.clear();
  w.scene.remove(a);
  // The handle turns empty at once, while the component's disable and remove steps wait for the
  // end of the next frame run.
  EXPECT_FALSE(a);
  EXPECT_TRUE(j.empty()) << "the memory lives to the end of the frame";
  w.frame();
  EXPECT_EQ(j, (std::vector<std::string>{"p:disable", "p:remove"}));
}

TEST(SceneLifecycle, AComponentMadeDuringAFrameStartsInTheNextOne) {
  std::vector<std::string> j;  // outlives the world, whose teardown still reports
  test::TestWorld w;
  w.scene.instantiate(ObjectDef("spawner").add<Probe>([&](Probe& p) {
    p.journal = &j;
    p.id = "spawner";
    p.on_first = [&j](Probe& self) {
      self.scene().instantiate(ObjectDef("child").add<Probe>([&j](Probe& c) {
        c.journal = &j;
        c.id = "child";
      }));
    };
  }));
  w.frame();
  // The child's create and enable run nested inside the spawner's first-frame step, but its own
  // first-frame step does not join the frame in progress.
  EXPECT_EQ(j, (std::vector<std::string>{"spawner:create", "spawner:enable", "spawner:first", "child:create",
                                         "child:enable", "spawner:frame"}));
  j.clear();
  w.frame();
  // Pending first-frame steps run before the every-frame steps, so the child's comes ahead of even
  // the older spawner's frame.
  EXPECT_EQ(j, (std::vector<std::string>{"child:first", "spawner:frame", "child:frame"}));
}

TEST(SceneLifecycle, AnInactiveObjectIsCreatedOnlyWhenFirstActivated) {
  std::vector<std::string> j;  // outlives the world, whose teardown still reports
  test::TestWorld w;
  ObjectRef parent = w.scene.instantiate(
      ObjectDef("parent").child(ObjectDef("hidden").inactive().add<Probe>([&](Probe& p) { p.journal = &j; })));
  w.frames(3);
  // An inactive object exists in the tree, but its components have not received even their
  // creation step.
  EXPECT_TRUE(j.empty());
  ObjectRef hidden = parent->find_child("hidden");
  ASSERT_TRUE(hidden);
  hidden->set_active(true);
  w.frame();
  EXPECT_EQ(j, (std::vector<std::string>{"p:create", "p:enable", "p:first", "p:frame"}));
  // Deactivating the parent stops the child's steps although the child stays active itself.
  j.clear();
  parent->set_active(false);
  w.frames(2);
  // One disable for two frames: the step marks the change and is not repeated while the object
  // stays off.
  EXPECT_EQ(j, (std::vector<std::string>{"p:disable"}));
  // active_self is the object's own flag; active_in_hierarchy also needs every ancestor to be
  // active.
  EXPECT_TRUE(hidden->active_self());
  EXPECT_FALSE(hidden->active_in_hierarchy());
}

TEST(SceneFind, FindsSkipInactiveAndRemovedObjectsInSceneOrder) {
  test::TestWorld w;
  // Shares its name and tag with the later object, so the finds below can tell the two apart only
  // by scene order. The tagged child shows that the search goes down into subtrees.
  ObjectRef first = w.scene.instantiate(ObjectDef("card").tagged("card").child(ObjectDef("inner").tagged("card")));
  ObjectRef off = w.scene.instantiate(ObjectDef("off").tagged("card").inactive());
  ObjectRef second = w.scene.instantiate(ObjectDef("card").tagged("card"));

  EXPECT_EQ(w.scene.find("card"), first);
  EXPECT_EQ(w.scene.find_with_tag("card"), first);
  EXPECT_EQ(w.scene.find_all_with_tag("card").size(), 3u) << "first, its child, second; not the inactive one";
  // find passes over inactive objects, while find_any returns them too.
  EXPECT_FALSE(w.scene.find("off"));
  EXPECT_EQ(w.scene.find_any("off"), off);

  // Removal is seen by every find at once, within the same frame.
  w.scene.remove(first);
  EXPECT_EQ(w.scene.find("card"), second);
  EXPECT_EQ(w.scene.find_with_tag("card"), second);
  // Removing the first object takes its tagged child along, which leaves one of three.
  EXPECT_EQ(w.scene.find_all_with_tag("card").size(), 1u);
  EXPECT_FALSE(w.scene.find("inner"));
  w.frame();
  // After the frame the removed pair no longer counts. The two left are the second card and the
  // inactive object, which does count.
  EXPECT_EQ(w.scene.object_count(), 2u);
}

// The tag search keeps a count of each tag's objects and activation is worked out once
// per change: a tag given or taken later, a tag whose last object went, and activation
// changed high up mid-frame or by a move, are all seen at once.
TEST(SceneFind, TagsAndActivationChangedAfterTheFirstLookAreSeenAtOnce) {
  test::TestWorld w;
  ObjectRef top = w.scene.instantiate(ObjectDef("top").child(ObjectDef("mid").child(ObjectDef("leaf"))));
  ObjectRef off = w.scene.instantiate(ObjectDef("off").inactive());
  ObjectRef mid = top->find_child("mid");
  ObjectRef leaf = mid->find_child("leaf");
  // A look before any object has the tag, so that the set_tag below must correct an answer already
  // given.
  EXPECT_FALSE(w.scene.find_with_tag("popup"));
  leaf->set_tag("popup");
  EXPECT_EQ(w.scene.find_with_tag("popup"), leaf);
  // The tag passes from leaf to its parent, with both holding it for a moment. The result must be
  // mid alone.
  mid->set_tag("popup");
  leaf->set_tag("");
  EXPECT_EQ(w.scene.find_all_with_tag("popup"), std::vector<ObjectRef>{mid});

  std::vector<bool> seen;  // the leaf's activation, as a component reads it mid-frame
  w.scene.instantiate(ObjectDef("watch").add<EveryFrame>([&](EveryFrame& e) {
    e.step = [&] {
      seen.push_back(leaf->active_in_hierarchy());
      // Flipped between two reads in one step, so an activation value remembered for the whole
      // frame would give true twice.
      top->set_active(!top->active_self());
      seen.push_back(leaf->active_in_hierarchy());
    };
  }));
  ASSERT_TRUE(leaf->active_in_hierarchy());
  w.frame();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // The watcher flips top on each frame, so this lasts because no further frame runs in this test.
  top->set_active(true);
  // Neither mid's nor leaf's own flag changes; only the new ancestor is inactive.
  mid->set_parent(off);
  EXPECT_FALSE(leaf->active_in_hierarchy()) << "moved under an inactive object";
  EXPECT_FALSE(w.scene.find_with_tag("popup")) << "its tag now lies in an inactive subtree";
  mid->set_parent(top);
  EXPECT_TRUE(leaf->active_in_hierarchy());
  EXPECT_EQ(w.scene.find_with_tag("popup"), mid);
  w.scene.remove(mid);
  EXPECT_FALSE(leaf) << "gone with its parent";
  EXPECT_FALSE(w.scene.find_with_tag("popup")) << "its last object is gone";
  // The tag's count has fallen to zero, and a new object must bring it back into the search.
  ObjectRef again = w.scene.instantiate(ObjectDef("again").tagged("popup"));
  EXPECT_EQ(w.scene.find_with_tag("popup"), again);
}

// find_child differs from the scene-wide find in two ways: it returns inactive children, and a
// slash in the name steps down one level.
TEST(SceneFind, FindChildSeesInactiveChildrenAndPaths) {
  test::TestWorld w;
  ObjectRef canvas =
      w.scene.instantiate(ObjectDef("Canvas").child(ObjectDef("LoadPanel").inactive().child(ObjectDef("Label"))));
  EXPECT_TRUE(canvas->find_child("LoadPanel"));
  EXPECT_TRUE(canvas->find_child("LoadPanel/Label"));
  EXPECT_FALSE(canvas->find_child("Label")) << "only direct children without a path";
}

TEST(SceneHandles, AStaleHandleNeverFindsTheObjectThatReusesItsSlot) {
  test::TestWorld w;
  ObjectRef old = w.scene.create("old");
  w.scene.remove(old);
  // The slot is freed at the end of the frame, so without this the new object could not take it
  // over.
  w.frame();
  ObjectRef fresh = w.scene.create("fresh");
  // Needed for the test to mean anything: with a different slot, the old handle would be empty
  // without any check against reuse.
  EXPECT_EQ(fresh.id().index, old.id().index) << "the slot is reused";
  EXPECT_FALSE(old);
  EXPECT_TRUE(fresh);
}

TEST(SceneTemplates, ACopyUnderAParentKeepsItsOwnLocalPlacement) {
  test::TestWorld w;
  ObjectRef parent = w.scene.instantiate(ObjectDef("popups").at({100, 50, 0}).scaled({2, 2, 1}));
  const Template mark =
      make_template(ObjectDef("mark").at({10, -5, 0}).scaled({0.5f, 0.5f, 1}).child(ObjectDef("dot").at({1, 1, 0})));
  ObjectRef copy = w.scene.instantiate(mark, parent);
  EXPECT_EQ(copy->local_position(), (Vec3{10, -5, 0}));
  EXPECT_EQ(copy->local_scale(), (Vec3{0.5f, 0.5f, 1}));
  // The parent's scale applies to the local offset: 100 + 2 * 10 = 120 and 50 + 2 * -5 = 40.
  EXPECT_EQ(copy->position(), (Vec3{120, 40, 0}));
  // The scales multiply to 2 * 0.5 = 1, so the dot lies exactly 1 from the mark on both axes.
  EXPECT_EQ(copy->find_child("dot")->position(), (Vec3{121, 41, 0}));
  // A second copy is a new tree.
  ObjectRef again = w.scene.instantiate(mark, parent);
  EXPECT_NE(again, copy);
  EXPECT_EQ(parent->children().size(), 2u);
}

// The setup step is listed before the child in the definition, yet finds it: such steps run once
// the tree is built, whatever the order of the calls.
TEST(SceneTemplates, SetupStepsSeeTheWholeTreeBeforeAnyCreationStep) {
  test::TestWorld w;
  std::string seen;
  w.scene.instantiate(ObjectDef("root")
                          .with([&](GameObject& o) { seen = o.find_child("late") ? "child there" : "missing"; })
                          .child(ObjectDef("late")));
  EXPECT_EQ(seen, "child there");
}

// Records the scene time at the start of its routine and after each wait, so a missing stamp shows
// where the routine stopped.
class Waiter : public Component {
  TP_COMPONENT(Waiter)
 public:
  // Must be set in the setup step, since the routine writes through it unchecked on the first
  // frame.
  std::vector<double>* stamps = nullptr;
  void on_first_frame() override { start_routine(run()); }
  Routine run() {
    stamps->push_back(scene().time());
    co_await wait_seconds(1.5);
    stamps->push_back(scene().time());
    co_await next_frame();
    stamps->push_back(scene().time());
    // Longer than the 3 s the tests run, so the routine is still waiting when they end and the
    // fourth stamp is not reached.
    co_await wait_seconds(10);
    stamps->push_back(scene().time());
  }
};

TEST(SceneRoutines, WaitsResumeOnTheFrameTheirTimeIsUp) {
  std::vector<double> stamps;
  test::TestWorld w;
  w.scene.instantiate(ObjectDef("w").add<Waiter>([&](Waiter& c) { c.stamps = &stamps; }));
  w.wait(3);
  ASSERT_EQ(stamps.size(), 3u);
  EXPECT_DOUBLE_EQ(stamps[0], 0.0);
  EXPECT_NEAR(stamps[1], 1.5, 1e-9);
  // next_frame resumes one 1/60 s step later, not within the same frame.
  EXPECT_NEAR(stamps[2], 1.5 + 1.0 / 60, 1e-9);
}

TEST(SceneRoutines, RemovalOrDeactivationEndsRoutinesAndRemovalEndsTweens) {
  for (const bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "removed");
    std::vector<double> stamps;
    test::TestWorld w;
    ObjectRef o = w.scene.instantiate(ObjectDef("w").add<Waiter>([&](Waiter& c) { c.stamps = &stamps; }));
    // A child of the object, so removal takes it along and must end its tween, while deactivation
    // only makes it inactive.
    ObjectRef moved = w.scene.create("moved", o);
    w.scene.tweens().move_x(moved, 10, 1);
    // Lets the routine start and write its first stamp, so that it is waiting when its object is
    // switched off or removed.
    w.frame();
    if (deactivate)
      o->set_active(false);
    else
      w.scene.remove(o);
    // Well past both the 1.5 s wait and the 1 s tween, so either would have finished if still
    // running.
    w.wait(3);
    EXPECT_EQ(stamps.size(), 1u) << "the routine never resumed";
    EXPECT_EQ(w.scene.routines().count(), 0u);
    if (!deactivate) {
      EXPECT_EQ(w.scene.tweens().running_tweens(), 0u);
    } else {
      EXPECT_FLOAT_EQ(moved->position().x, 10) << "tweens keep running on inactive objects";
    }
  }
}

TEST(SceneRemoval, RemoveAfterADelayHappensOnTheDueFrame) {
  test::TestWorld w;
  ObjectRef o = w.scene.create("mark");
  w.scene.remove_after(o, 1.3);
  // This check and the next fall just either side of the due time, at about 1.29 s and 1.31 s.
  w.wait(1.29);
  EXPECT_TRUE(o);
  w.wait(0.02);
  EXPECT_FALSE(o);
}

// A pop-up closed in the frame its scene is torn down, or just before its parent goes.
TEST(SceneRemoval, AChildRemovedBeforeItsParentInOneFrameIsDestroyedOnce) {
  for (const bool by_clear : {false, true}) {
    SCOPED_TRACE(by_clear ? "scene cleared" : "parent removed");
    std::vector<std::string> j;
    test::TestWorld w;
    ObjectRef parent = w.scene.instantiate(
        ObjectDef("canvas").child(ObjectDef("popup").add<Probe>([&](Probe& p) { p.journal = &j; })));
    w.frame();
    j.clear();
    // Already marked for removal when the parent's removal or the clearing reaches it a second
    // time.
    w.scene.remove(parent->find_child("popup"));
    if (by_clear) {
      // No frame follows here: clear must destroy everything itself, including objects already
      // waiting for removal.
      w.scene.clear();
    } else {
      w.scene.remove(parent);
      w.frame();
    }
    // A second destruction would repeat these entries.
    EXPECT_EQ(j, (std::vector<std::string>{"p:disable", "p:remove"}));
    EXPECT_EQ(w.scene.object_count(), 0u);
  }
}

// The two controls overlap: below covers 200 to each side of the centre, and above covers 50 to
// 150 to its right. Both tap points therefore lie on the lower control, and the second one also on
// the upper.
TEST(SceneTaps, APressAndReleaseInsideTheTopmostControlCallsItsHandler) {
  test::TestWorld w;
  int below = 0, above = 0;
  w.scene.instantiate(ObjectDef("Canvas")
                          .add<Canvas>()
                          .child(ObjectDef("below").add<Button>([&](Button& b) {
                            b.size = {400, 400};
                            b.on_tap = [&] { ++below; };
                          }))
                          .child(ObjectDef("above").at({100, 0, 0}).add<Button>([&](Button& b) {
                            b.size = {100, 100};
                            b.on_tap = [&] { ++above; };
                          })));
  // The canvas origin is at (960, 540), so the control placed at x 100 is pressed at x 1060.
  const Vec2 centre{960, 540}, on_above{1060, 540};
  w.press(on_above);
  w.frame();
  w.release();
  w.frame();
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  // Pressed on one control, released on another: no tap.
  w.press(centre);
  w.frame();
  w.move(on_above);
  w.release();
  w.frame();
  // The sum stays at 1 from the first tap, so neither the pressed control nor the one under the
  // release was called.
  EXPECT_EQ(above + below, 1);
  // A control in an inactive object takes no taps; the one below it does.
  w.scene.find("above")->set_active(false);
  w.press(on_above);
  w.frame();
  w.release();
  w.frame();
  EXPECT_EQ(below, 1);
}

TEST(SceneTaps, AControlMadeInTheFrameOfItsTapHasItsFirstFrameStepBeforeTheHandler) {
  // A pop-up put up by an every-frame step, pressed and released within that frame (a
  // quick click between two frames): its close control's component, and the pop-up's
  // own, take their first-frame step before the handler runs, and only once.
  std::vector<std::string> j;
  test::TestWorld w;
  w.scene.instantiate(ObjectDef("Canvas").add<Canvas>());
  // Raised by the test for one frame; the opener lowers it as it reads it, so one pop-up is made.
  bool spawn = false;
  auto popup = [&j] {
    return ObjectDef("popup")
        .add<Probe>([&j](Probe& p) {
          p.journal = &j;
          p.id = "popup";
        })
        .child(ObjectDef("close")
                   .add<Probe>([&j](Probe& p) {
                     p.journal = &j;
                     p.id = "close";
                   })
                   .with([&j](GameObject& o) { o.get_or_add<Button>().on_tap = [&j] { j.push_back("tap"); }; }));
  };
  w.scene.instantiate(ObjectDef("opener").add<EveryFrame>([&](EveryFrame& o) {
    o.step = [&] {
      if (!std::exchange(spawn, false)) return;
      w.scene.instantiate(popup(), w.scene.find("Canvas"));
    };
  }));
  // Gets the opener's own first frame out of the way before the press.
  w.frame();
  spawn = true;
  // Both events are queued before the frame, when the pop-up does not exist yet. It is made by the
  // every-frame step and still takes the tap in the same frame.
  w.press({960, 540});
  w.release();
  w.frame();
  // Creation goes from parent to child, but here the control's first-frame step comes before the
  // pop-up's. Both precede the tap, and neither component gets an every-frame step in this frame.
  EXPECT_EQ(j, (std::vector<std::string>{"popup:create", "popup:enable", "close:create", "close:enable", "close:first",
                                         "popup:first", "tap"}));
  j.clear();
  w.frame();
  // The first-frame steps taken early are not repeated, and ordinary frames begin here.
  EXPECT_EQ(j, (std::vector<std::string>{"popup:frame", "close:frame"}));
}

TEST(SceneTaps, AControlRemovedAfterItsPressTakesNoTap) {
  test::TestWorld w;
  int taps = 0;
  // Builds an identical pop-up each time, so a replacement lies exactly under the pointer where
  // the old one was.
  auto control = [&taps] {
    return ObjectDef("popup").child(ObjectDef("close").add<Button>([&taps](Button& b) {
      b.size = {300, 300};
      b.on_tap = [&taps] { ++taps; };
    }));
  };
  const ObjectRef canvas = w.scene.instantiate(ObjectDef("Canvas").add<Canvas>());
  // Closed between the press and the release: a new pop-up in its place does not take
  // the release either, since it was not pressed.
  const ObjectRef first = w.scene.instantiate(control(), canvas);
  w.press({960, 540});
  w.frame();
  // Removed while the press is held. The replacement is under the release point, but a tap belongs
  // to the control that took the press.
  w.scene.remove(first);
  w.scene.instantiate(control(), canvas);
  w.release();
  w.frame();
  EXPECT_EQ(taps, 0);
  // Closed by an every-frame step of the frame of the release.
  bool armed = false;
  w.scene.instantiate(ObjectDef("closer").add<EveryFrame>([&](EveryFrame& e) {
    e.step = [&] {
      // Reading the flag also clears it, so the closer acts in one frame and leaves the last
      // pop-up of the test alone.
      if (std::exchange(armed, false)) w.scene.remove(w.scene.find("popup"));
    };
  }));
  w.frame();
  w.press({960, 540});
  w.frame();
  // Set after the press has had its own frame, so the pop-up is closed in the very frame that
  // handles the release.
  armed = true;
  w.release();
  w.frame();
  EXPECT_EQ(taps, 0);
  // The control itself still works when nothing closes it.
  w.scene.instantiate(control(), canvas);
  w.frame();
  w.press({960, 540});
  w.frame();
  w.release();
  w.frame();
  // Shows that the two zeros above come from the removals and not from a control that could not be
  // tapped at all.
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tp
