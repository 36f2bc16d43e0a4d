// Frames that show nothing new are not painted: the paint gate on a small hand-made draw
// list (what counts as a change, what reaches no pixel), and on the real main scene run
// headless, idle and through each kind of change a player sees.
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "decor/passing_train_movers.h"
#include "decor/passing_trains.h"
#include "menu_fixture.h"
#include "platform/engine/paint_gate.h"

namespace tp {
namespace {

// Two pictures and a label, each with strings of its own that a case may change in place.
struct SmallFrame {
  std::string sky = "ui/sky", car = "trains/c0_t0_e0", words = "1";
  PaintTarget target{1280, 720, {0, 0, 1280, 720}, 1};
  std::vector<DrawItem> items() const {
    DrawItem a, b, t;
    a.picture = &sky;
    a.center = {640, 360};
    a.size = {1280, 720};
    b.kind = DrawItem::Kind::Image;
    b.picture = &car;
    b.center = {300, 200};
    b.size = {100, 50};
    t.kind = DrawItem::Kind::Text;
    t.text = &words;
    t.center = {900, 600};
    t.size = {200, 60};
    t.font_pixels = 30;
    return {a, b, t};
  }
};

TEST(PaintGate, AFrameEqualToTheOneOnScreenIsSkippedAndEveryChangeThatReachesThePixelsPaints) {
  struct Case {
    const char* what;
    std::function<void(SmallFrame&, std::vector<DrawItem>&)> change;
  };
  const std::vector<Case> cases = {
      {"a position by a hundredth of a pixel", [](SmallFrame&, auto& l) { l[1].center.x += 0.01f; }},
      {"a size", [](SmallFrame&, auto& l) { l[1].size.y = 51; }},
      {"a mirrored picture", [](SmallFrame&, auto& l) { l[1].size.x = -100; }},
      {"a group transparency", [](SmallFrame&, auto& l) { l[1].color.a = 0.99f; }},
      {"a tint", [](SmallFrame&, auto& l) { l[0].color.g = 0.5f; }},
      {"a picture, changed in place", [](SmallFrame& f, auto&) { f.car = "trains/c0_t0_e1"; }},
      {"a label's text, changed in place", [](SmallFrame& f, auto&) { f.words = "2"; }},
      {"a label's size", [](SmallFrame&, auto& l) { l[2].font_pixels = 31; }},
      {"a label's alignment", [](SmallFrame&, auto& l) { l[2].align = TextAlign::Left; }},
      {"the kind of an item", [](SmallFrame&, auto& l) { l[1].kind = DrawItem::Kind::Sprite; }},
      {"the drawing order", [](SmallFrame&, auto& l) { std::swap(l[0], l[1]); }},
      {"an item more", [](SmallFrame&, auto& l) { l.push_back(l[1]); }},
      {"an item less", [](SmallFrame&, auto& l) { l.pop_back(); }},
      {"the screen's size", [](SmallFrame& f, auto&) { f.target.output_w = 1281; }},
      {"the game's place on the screen", [](SmallFrame& f, auto&) { f.target.viewport.y = 4; }},
      {"the painter's switches", [](SmallFrame& f, auto&) { f.target.painter_state = 0; }},
  };
  for (const Case& c : cases) {
    SmallFrame f;
    PaintGate gate;
    EXPECT_TRUE(gate.admit(f.items(), f.target)) << "the first frame always paints";
    EXPECT_FALSE(gate.admit(f.items(), f.target)) << c.what << ": an equal frame paints";
    std::vector<DrawItem> list = f.items();
    c.change(f, list);
    EXPECT_TRUE(gate.admit(list, f.target)) << c.what << ": the change was not painted";
    EXPECT_FALSE(gate.admit(list, f.target)) << c.what << ": the changed frame painted twice";
    EXPECT_EQ(gate.counts().presented, 2u);
    EXPECT_EQ(gate.counts().skipped, 2u);
  }
}

TEST(PaintGate, PicturesThatReachNoPixelDoNotCountButLabelsAndTheEdgesDo) {
  SmallFrame f;
  PaintGate gate;
  auto with_car_at = [&](float x, float alpha = 1) {
    auto l = f.items();
    l[1].center.x = x;
    l[1].color.a = alpha;
    return l;
  };
  ASSERT_TRUE(gate.admit(with_car_at(-400), f.target));
  EXPECT_FALSE(gate.admit(with_car_at(-300), f.target)) << "a train moving beyond the left edge";
  EXPECT_FALSE(gate.admit(with_car_at(2000), f.target)) << "or beyond the right one";
  EXPECT_TRUE(gate.admit(with_car_at(-49), f.target)) << "its front a pixel over the edge";
  EXPECT_TRUE(gate.admit(with_car_at(300, 0), f.target)) << "gone transparent";
  EXPECT_FALSE(gate.admit(with_car_at(500, 0), f.target)) << "moving while transparent";
  // A label is compared wherever it stands: its lines may reach out of its box.
  auto label_off = f.items();
  label_off[2].center.x = -500;
  EXPECT_TRUE(gate.admit(label_off, f.target));
  label_off[2].center.x = -600;
  EXPECT_TRUE(gate.admit(label_off, f.target));
}

TEST(PaintGate, ARepaintPaintsTheNextFrameOnceWhateverItHolds) {
  SmallFrame f;
  PaintGate gate;
  ASSERT_TRUE(gate.admit(f.items(), f.target));
  gate.repaint();
  EXPECT_TRUE(gate.admit(f.items(), f.target));
  EXPECT_FALSE(gate.admit(f.items(), f.target));
}

// The main scene, played headless with the gate deciding each frame as a window would.
struct PaintedGame : test::MenuGame {
  PaintedGame() : MenuGame("en") {
    wait(2.5);  // the background's bunting and flowers slide in
    paint();
  }
  // The gate's answer for the frame just run.
  bool paint() { return gate.admit(build_draw_list(scene()), {1920, 1080, {0, 0, 1920, 1080}, 0}); }
  // Runs frames (with this pointer), returning how many of them painted.
  int painted_frames(int n, PointerState pointer = {}) {
    int painted = 0;
    for (int i = 0; i < n; ++i) {
      frame(pointer);
      painted += paint();
    }
    return painted;
  }
  PaintGate gate;
};

TEST(IdlePainting, TheMainSceneLeftAloneIsNotPaintedForTenSeconds) {
  PaintedGame game;
  EXPECT_EQ(game.painted_frames(600), 0);
  EXPECT_EQ(game.gate.counts().skipped, 600u);
}

TEST(IdlePainting, EachKindOfChangeOnTheBoardPaintsAtOnce) {
  struct Case {
    const char* what;
    std::function<void(PaintedGame&)> change;
    bool drags = false;  // the checked frame holds the pointer on, 60 pixels to the right
  };
  const std::vector<Case> cases = {
      {"a car dragged",
       [](PaintedGame& g) {
         g.frame({g.to_screen(g.position(0)), true, true, false});
       },
       true},
      {"a label's text", [](PaintedGame& g) { g.scene().find("clear_countText")->get<Text>()->text = "99"; }},
      {"the notice popped up", [](PaintedGame& g) { g.tap("notice_btn"); }},
      {"the compass heading", [](PaintedGame& g) { g.device.set_heading(270); }},
      {"the network gone: its alert", [](PaintedGame& g) { g.device.set_reachability(Reachability::None); }},
  };
  for (const Case& c : cases) {
    PaintedGame game;
    ASSERT_EQ(game.painted_frames(30), 0) << c.what << ": the board was not at rest";
    c.change(game);
    PointerState held;
    if (c.drags) held = {game.to_screen(game.position(0)) + Vec2{60, 0}, false, true, false};
    EXPECT_EQ(game.painted_frames(1, held), 1) << c.what;
  }
}

TEST(IdlePainting, APopUpGrowingInPaintsEveryFrameOfItsTweenThenRests) {
  PaintedGame game;
  ASSERT_TRUE(game.tap("howto_btn"));
  EXPECT_EQ(game.painted_frames(30), 30) << "the first half second of the 0.7 s pop-in";
  game.wait(2);
  game.paint();
  EXPECT_EQ(game.painted_frames(60), 0) << "the how-to page open and still";
}

TEST(IdlePainting, APassingTrainPaintsOnceItComesOnScreen) {
  PaintedGame game;
  std::set<std::string> train_pictures;
  std::function<void(const GameObject&)> collect = [&](const GameObject& o) {
    if (const auto* i = o.get<Image>()) train_pictures.insert(i->picture);
    if (const auto* i = o.get<SpriteRenderer>()) train_pictures.insert(i->picture);
    for (ObjectRef c : o.children()) collect(*c);
  };
  int frames = 0;
  while (frames < 90 * 60) {
    ++frames;
    game.frame();
    if (game.paint()) break;
  }
  ASSERT_LT(frames, 90 * 60) << "nothing painted in 90 s";
  const ObjectRef trains = game.scene().find_component<PassingTrains>("Ushirodensha")->canvas;
  for (ObjectRef t : trains->children())
    if (t->get<PassingTrainMover>()) collect(*t);
  // Its front within a pixel of the screen's edge: the gate rather paints a frame early
  // than shows a train's first pixels late.
  bool train_on_screen = false;
  for (const DrawItem& item : build_draw_list(game.scene()))
    if (item.picture && train_pictures.count(*item.picture) && item.center.x + std::abs(item.size.x) / 2 > -1 &&
        item.center.x - std::abs(item.size.x) / 2 < 1921)
      train_on_screen = true;
  EXPECT_TRUE(train_on_screen) << "the first frame painted after " << frames << " frames shows no passing train";
  EXPECT_EQ(game.painted_frames(30), 30) << "the train goes on across the screen";
}

}  // namespace
}  // namespace tp
