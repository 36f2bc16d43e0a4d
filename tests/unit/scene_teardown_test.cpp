// Removal at every point of a frame, followed by a scene change, a restart or the end of
// the run: every removed object gets its last steps once and is freed once.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/engine/visuals.h"
#include "test_world.h"

namespace tp {
namespace {

// Builds a small game whose host holds a branch that holds a leaf, and lets a component on the
// host remove one of the two at a chosen point. Counting components add each removal step to a map
// owned by the run, not by the engine, so the counts can be read once the engine is gone. Three
// frames bring every removal point about, then one of three endings follows and the map is
// compared whole. A second test covers the reverse case, an object created while its scene is
// being taken down.
enum class When { BetweenFrames, Create, FirstFrame, Frame, Tap, Routine, TweenDone, Delayed, Teardown };

const char* when_name(When w) {
  switch (w) {
    case When::BetweenFrames: return "between frames";
    case When::Create: return "in a creation step";
    case When::FirstFrame: return "in a first-frame step";
    case When::Frame: return "in an every-frame step";
    case When::Tap: return "in a tap handler";
    case When::Routine: return "in a routine";
    case When::TweenDone: return "in a tween's completion";
    case When::Delayed: return "by a delayed removal";
    case When::Teardown: return "in another object's removal step";
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "?";
}

// Counts the removal steps each object receives.
class Counted : public Component {
  TP_COMPONENT(Counted)
 public:
  std::map<std::string, int>* removals = nullptr;
  // The first step for a name creates its entry at zero, so an object that never gets the step is
  // missing from the map rather than listed with 0.
  void on_remove() override { ++(*removals)[object().name()]; }
};

// Removes the object named `target` at the chosen point of the frame.
class Remover : public Component {
  TP_COMPONENT(Remover)
 public:
  When when = When::Frame;
  std::string target;
  void on_create() override {
    if (when == When::Create) go();
  }
  void on_first_frame() override {
    if (when == When::FirstFrame) go();
    if (when == When::Routine) start_routine(later());
    // 0.01 s is shorter than the 1/60 s frame (about 0.0167 s), so one further frame is enough to
    // complete the tween.
    if (when == When::TweenDone) scene().tweens().move_x(self(), 1, 0.01f).on_complete([this] { go(); });
    // The target is looked up now, while it still exists; only its removal waits.
    if (when == When::Delayed) scene().remove_after(scene().find_any(target), 0.01);
  }
  void on_frame() override {
    // Runs again on later frames, when the target has already been removed. The expected count of
    // one holds only if those repeats change nothing.
    if (when == When::Frame) go();
  }
  void on_remove() override {
    // The host is the target's ancestor, so this asks for the removal of an object inside a tree
    // that is itself being removed.
    if (when == When::Teardown) go();
  }
  void go() { scene().remove(scene().find_any(target)); }

 private:
  Routine later() {
    co_await next_frame();
    go();
  }
};

struct GameRun {
  test::TestServices services;
  std::map<std::string, int> removals;
  // Declared last and so destroyed first: removal steps run by the engine's destruction still find
  // the map and the services.
  std::unique_ptr<Engine> engine;

  void start(When when, const std::string& target) {
    SceneRegistry registry;
    // Captures the point and the target by value because the registry moves into the engine and
    // outlives this call's arguments.
    registry.add("Puzzle", [this, when, target](Services&) {
      auto counted = [this](Counted& c) { c.removals = &removals; };
      ObjectDef leaf = ObjectDef("leaf").add<Counted>(counted);
      ObjectDef branch = ObjectDef("branch").add<Counted>(counted).child(std::move(leaf));
      ObjectDef host = ObjectDef("host")
                           .add<Counted>(counted)
                           .add<Remover>([when, target](Remover& r) {
                             r.when = when;
                             r.target = target;
                           })
                           .child(std::move(branch));
      if (when == When::Tap)
        host.add<Button>([](Button& b) {
          // The test presses and releases at (960, 540), the middle of the 1920 by 1080 view.
          b.size = {400, 400};
          b.on_tap = [] {};
        });
      SceneDef def{"Puzzle", {}, {}};
      def.roots.push_back(ObjectDef("Canvas").add<Canvas>().child(std::move(host)));
      return def;
    });
    registry.add("Other", [](Services&) { return SceneDef{"Other", {ObjectDef("empty")}, {}}; });
    engine = std::make_unique<Engine>(services.services, std::move(registry));
    engine->start("Puzzle");
    if (when == When::Tap) {
      // The handler is set here, where the remover is reachable.
      auto* remover = engine->scene().find("host")->get<Remover>();
      engine->scene().find("host")->get<Button>()->on_tap = [remover] { remover->go(); };
    }
  }
  void frame(PointerState pointer = {}) { engine->run_frame(1.0 / 60, pointer, {1920, 1080}); }
};

enum class Ending { SceneChange, Restart, EndOfRun };

TEST(SceneTeardown, AnObjectRemovedAtAnyPointIsFreedOnceWhateverEndsTheScene) {
  const When points[] = {When::BetweenFrames, When::Create,    When::FirstFrame, When::Frame,   When::Tap,
                         When::Routine,       When::TweenDone, When::Delayed,    When::Teardown};
  for (const When when : points)
    for (const char* target : {"leaf", "branch"})
      for (const Ending ending : {Ending::SceneChange, Ending::Restart, Ending::EndOfRun}) {
        SCOPED_TRACE(std::string(target) + " removed " + when_name(when) + ", then " +
                     (ending == Ending::SceneChange ? "a scene change"
                      : ending == Ending::Restart   ? "a restart"
                                                    : "the end of the run"));
        GameRun run;
        run.start(when, target);
        const Vec2 centre{960, 540};
        run.frame();                              // first-frame steps
        run.frame({centre, true, true, false});   // the routine, the tween's end, the delayed removal
        run.frame({centre, false, false, true});  // the tap
        if (ending == Ending::SceneChange) {
          run.engine->scene().load_scene_async("Other");
          run.frame();  // the load finishes in this frame; the change comes with the next
        }
        // Comes after the load's frame and before the one that changes the scene, so the removal
        // is still pending when the scene is replaced. With the end of the run, no frame follows
        // it at all.
        if (when == When::BetweenFrames) run.engine->scene().remove(run.engine->scene().find_any(target));
        switch (ending) {
          case Ending::SceneChange:
            // Every pending removal of the old scene is done as the new one replaces it.
            run.frame();
            EXPECT_EQ(run.engine->scene().name(), "Other");
            EXPECT_TRUE(run.engine->scene().find("empty"));
            break;
          case Ending::Restart:
            // The old engine goes before the new one is built; assigning over it in start() would
            // construct the second while the first was still alive.
            run.engine.reset();
            // No object has this name, so in the second run every object stays until the engine is
            // destroyed.
            run.start(When::Frame, "nobody");
            run.frame();
            EXPECT_TRUE(run.engine->scene().find("host"));
            break;
          case Ending::EndOfRun: break;
        }
        run.engine.reset();
        // Both runs of a restart count into the same map, so each name is expected twice there.
        const int starts = ending == Ending::Restart ? 2 : 1;
        // Removing the branch takes the leaf along, yet the leaf's count must still be 1 per
        // start. Comparing the whole map catches a missed step as well as a doubled one.
        EXPECT_EQ(run.removals, (std::map<std::string, int>{{"host", starts}, {"branch", starts}, {"leaf", starts}}));
      }
}

// Makes an object in its removal step, as a closing pop-up that leaves a mark would.
class Leaver : public Component {
  TP_COMPONENT(Leaver)
 public:
  std::map<std::string, int>* removals = nullptr;
  void on_remove() override {
    // The setup reads the map's address through this component, so it has to run while the
    // component still exists.
    scene().instantiate(ObjectDef("left behind").add<Counted>([this](Counted& c) { c.removals = removals; }));
  }
};

TEST(SceneTeardown, ObjectsMadeByRemovalStepsDoNotOutliveTheScene) {
  test::TestServices services;
  std::map<std::string, int> removals;
  SceneRegistry registry;
  registry.add("Puzzle", [&](Services&) {
    SceneDef def{"Puzzle", {}, {}};
    def.roots.push_back(ObjectDef("leaver").add<Leaver>([&](Leaver& l) { l.removals = &removals; }));
    return def;
  });
  registry.add("Other", [](Services&) { return SceneDef{"Other", {ObjectDef("empty")}, {}}; });
  Engine engine(services.services, std::move(registry));
  engine.start("Puzzle");
  engine.run_frame(1.0 / 60, {}, {1920, 1080});
  engine.scene().load_scene_async("Other");
  engine.run_frame(1.0 / 60, {}, {1920, 1080});
  engine.run_frame(1.0 / 60, {}, {1920, 1080});
  // Stops here if the scene has not changed, since the checks below would then say nothing about
  // teardown.
  ASSERT_EQ(engine.scene().name(), "Other");
  EXPECT_FALSE(engine.scene().find_any("left behind")) << "an object of the old scene lives on in the new one";
  // Shows that the object was really made and then removed: had it never existed, the lookup would
  // give 0.
  EXPECT_EQ(removals["left behind"], 1);
}

}  // namespace
}  // namespace tp
