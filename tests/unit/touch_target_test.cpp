// Touch targets on the smallest landscape phone we design for (667 x 375 CSS pixels at a
// pixel ratio of 2): every control a player can reach takes touches over at least 44 CSS
// pixels each way, and no two of them overlap. The browser pass measures the screens a
// player reaches by touch; these are the ones it cannot reach (the consent form and
// entry of a player in the EEA, the level-cap notice).
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/engine/view.h"
#include "puzzle_fixture.h"

namespace tp {
namespace {

constexpr ScreenSize kSmallPhone{1334, 750};
constexpr float kFingertip = 44 * 2;  // drawable pixels at a pixel ratio of 2

struct Target {
  std::string name;
  ControlArea area;
};

// Controls that do something when tapped and that a touch on their middle reaches.
std::vector<Target> reachable_targets(const Scene& scene) {
  std::vector<Target> out;
  scene.for_each_object([&](GameObject& o) {
    const auto* button = o.get<Button>();
    if (!o.active_in_hierarchy() || !button || !button->on_tap) return;
    const auto area = control_area(scene, o);
    if (area && control_at(scene, area->center).get() == &o) out.push_back({o.name(), *area});
  });
  return out;
}

bool overlap(const ControlArea& a, const ControlArea& b) {
  return std::abs(a.center.x - b.center.x) < (a.size.x + b.size.x) / 2 - 0.5f &&
         std::abs(a.center.y - b.center.y) < (a.size.y + b.size.y) / 2 - 0.5f;
}

void tap(test::PuzzleGame& g, const char* name) {
  ObjectRef o = g.scene().find(name);
  ASSERT_TRUE(o) << name;
  const Vec2 at = screen_position(g.scene(), *o);
  g.frame({at, true, true, false});
  g.frame({at, false, false, true});
}

TEST(TouchTargets, EveryReachableControlTakesAFingertipAndNoneOverlapsAnother) {
  struct Case {
    const char* what;
    std::function<void(test::PuzzleGame&)> reach;
    const char* expected;  // a control the state must show
  };
  const Case cases[] = {
      {"the consent form",
       [](test::PuzzleGame& g) {
         g.consent.set_region(ConsentRegion::Eea);
         g.start();
         g.wait(0.3);
       },
       "ConsentAccept"},
      {"the settings menu with the consent entry",
       [](test::PuzzleGame& g) {
         g.consent.set_region(ConsentRegion::Eea);
         g.start();
         g.wait(0.3);
         g.consent.choose(true);
         g.wait(0.3);
         tap(g, "SET_btn");
         g.wait(1);
       },
       "GDPR_btn"},
      {"the level-cap notice",
       [](test::PuzzleGame& g) {
         g.save.set_int("clear_count_save", 231);
         g.save.set_int("level_save", 8);
         g.start();
         g.clear_one();
       },
       "close_btn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::PuzzleGame g(false);
    g.screen = kSmallPhone;
    c.reach(g);
    const auto targets = reachable_targets(g.scene());
    bool shown = false;
    for (const Target& t : targets) {
      shown = shown || t.name == c.expected;
      EXPECT_GE(t.area.size.x, kFingertip) << t.name;
      EXPECT_GE(t.area.size.y, kFingertip) << t.name;
    }
    EXPECT_TRUE(shown) << c.expected << " is reachable";
    for (std::size_t i = 0; i < targets.size(); ++i)
      for (std::size_t j = i + 1; j < targets.size(); ++j)
        EXPECT_FALSE(overlap(targets[i].area, targets[j].area)) << targets[i].name << " / " << targets[j].name;
  }
}

}  // namespace
}  // namespace tp
