// The pop-up pattern: where a copy lands, each pop-in's course and end scale, the pause
// flag raised by a pop-up's first frame, closing by tag, and taps that come too late.
#include <gtest/gtest.h>

#include "menus/popup_behaviours.h"
#include "puzzle_fixture.h"
#include "scenes/popup_parts.h"
#include "scenes/script_folder.h"
#include "startup/popup.h"
#include "test_world.h"

namespace tp {
namespace {

// A root component that starts the standard pop-in when created, as the menus do.
class StandardPopIn : public Component {
  TP_COMPONENT(StandardPopIn)
 public:
  void on_create() override { popup::pop_in(self(), popup::PopIn::Standard); }
};

struct PopWorld : test::TestWorld {
  PopWorld() {
    scene.instantiate(scenes::script_folder());
    canvas = scene.instantiate(ObjectDef("Canvas").at({40, -20, 0}).scaled({2, 2, 1}).add<Canvas>());
  }
  ObjectRef canvas;
};

TEST(PopupPattern, CopyKeepsItsOwnLocalPlacementUnderTheCanvas) {
  PopWorld w;
  const Template t = make_template(
      ObjectDef("panel").at({100, -50, 0}).scaled({0.6f, 0.6f, 0.5f}).child(ObjectDef("inner").at({5, 5, 0})));
  ObjectRef copy = popup::open(w.scene, t, popup::find_canvas(w.scene));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent(), w.canvas);
  EXPECT_EQ(copy->local_position(), (Vec3{100, -50, 0}));
  EXPECT_EQ(copy->local_scale(), (Vec3{0.6f, 0.6f, 0.5f}));
  EXPECT_TRUE(copy->find_child("inner"));
  EXPECT_FALSE(popup::open(w.scene, Template{}, w.canvas)) << "an empty template opens nothing";
}

TEST(PopupPattern, ChoosesTheTemplateOfTheDeviceLanguage) {
  const Template j = make_template(ObjectDef("page_j"));
  const Template e = make_template(ObjectDef("page_e"));
  for (auto [language, expected] : {std::pair{"ja", "page_j"}, {"en", "page_e"}, {"ko", "page_e"}}) {
    test::TestWorld w;
    w.device.set_language(language);
    w.scene.instantiate(scenes::script_folder());
    EXPECT_EQ(popup::choose(w.scene, j, e)->name, expected) << language;
  }
  test::TestWorld bare;  // no "_ScriptFolder": English
  EXPECT_EQ(popup::choose(bare.scene, j, e)->name, "page_e");
}

struct PopInCase {
  const char* name;
  std::function<void(ObjectDef&)> carry;
  bool starts_on_first_frame;
  Vec3 end;  // from a template scale of (0.6, 0.6, 0.5)
};

TEST(PopupPattern, EachPopInPeaksThenSettlesOnItsEndScaleAfterSevenTenths) {
  const PopInCase cases[] = {
      {"standard", [](ObjectDef& d) { d.add<StandardPopIn>(); }, false, {1, 1, 1}},
      {"flat", [](ObjectDef& d) { d.add<PopupOpener>(); }, false, {1, 1, 0}},
      {"width and height", [](ObjectDef& d) { d.add<PopupSizePopIn>(); }, true, {1, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PopWorld w;
    ObjectDef def("pop");
    def.scaled({0.6f, 0.6f, 0.5f});
    c.carry(def);
    ObjectRef pop = popup::open(w.scene, make_template(def), w.canvas);
    w.frame();  // the frame after the copy: first-frame steps run, tweens take their start
    const double start = c.starts_on_first_frame ? w.scene.time() - test::TestWorld::kStep : 0;
    w.run_until(start + 0.1);
    EXPECT_NEAR(pop->local_scale().x, 1.1f, 1e-4f) << "the first step ends at 1.1";
    EXPECT_NEAR(pop->local_scale().y, 1.1f, 1e-4f);
    w.run_until(start + 0.69);
    EXPECT_NE(pop->local_scale(), c.end) << "still springing";
    w.run_until(start + 0.7);
    EXPECT_EQ(pop->local_scale(), c.end);
    EXPECT_EQ(w.scene.tweens().running_sequences(), 0u);
  }
}

TEST(PopupPattern, RemovingAPopUpStopsItsPopIn) {
  PopWorld w;
  ObjectRef pop = popup::open(w.scene, make_template(ObjectDef("pop").tagged("popup").add<StandardPopIn>()), w.canvas);
  w.frames(3);
  EXPECT_EQ(w.scene.tweens().running_sequences(), 1u);
  EXPECT_TRUE(popup::close(w.scene, "popup"));
  EXPECT_FALSE(pop);
  EXPECT_FALSE(popup::close(w.scene, "popup")) << "nothing left with the tag";
  w.frame();
  EXPECT_EQ(w.scene.tweens().running_sequences(), 0u);
}

// A pop-up with the generic opening and close behaviours over the real board; its close
// control is tapped in the middle of the screen.
Template generic_popup(const char* name) {
  return make_template(ObjectDef(name).tagged("popup").add<PopupOpener>().child(
      ObjectDef("close").add<PopupCloseButton>().with(scenes::tap_calls(&PopupCloseButton::on_tap, {200, 100}))));
}

// Opens a pop-up from an every-frame step, as a component of the scene would.
class OpensInItsFrame : public Component {
  TP_COMPONENT(OpensInItsFrame)
 public:
  Template popup;
  void on_frame() override {
    if (popup) popup::open(scene(), std::exchange(popup, Template{}), scene().find("Canvas"));
  }
};

constexpr Vec2 kMiddle{960, 540};

TEST(PopupPattern, APopUpPausesTheBoardFromItsFirstFrameAndItsCloseLetsItGo) {
  test::PuzzleGame game;
  game.set_places(test::PuzzleGame::last_two_swapped());
  ObjectRef pop = popup::open(game.scene(), generic_popup("pop"), game.scene().find("Canvas"));
  EXPECT_FALSE(game.gc().board().paused) << "the opener did not pause";
  game.frame();
  EXPECT_TRUE(game.gc().board().paused) << "the pop-up's first frame did";

  game.drag_car(0, game.home(1));
  EXPECT_EQ(game.places(), test::PuzzleGame::last_two_swapped()) << "a drag under the pop-up moves nothing";

  pop->find_child("close")->get<PopupCloseButton>()->on_tap();
  EXPECT_FALSE(game.gc().board().paused);
  EXPECT_FALSE(pop);
  EXPECT_TRUE(game.lines(EventKind::Sound).empty() || game.lines(EventKind::Sound).back() != "pui") << "no close sound";
  game.drag_car(0, game.home(1));
  EXPECT_NE(game.places(), test::PuzzleGame::last_two_swapped()) << "the board takes input again";
  EXPECT_TRUE(game.is_permutation_of_homes());
}

TEST(PopupPattern, AReleaseOnAGoneCloseControlLeavesTheNextPopUpAndItsPause) {
  // Pressed on the first pop-up's close, which goes another way before the release; a
  // second pop-up opens in its place: the release taps neither.
  test::PuzzleGame game;
  ObjectRef first = popup::open(game.scene(), generic_popup("first"), game.scene().find("Canvas"));
  game.frame();
  game.frame({kMiddle, true, true, false});
  first->find_child("close")->get<PopupCloseButton>()->on_tap();
  ObjectRef second = popup::open(game.scene(), generic_popup("second"), game.scene().find("Canvas"));
  game.gc().raise_pause();
  game.frame({kMiddle, false, false, true});
  EXPECT_TRUE(second);
  EXPECT_TRUE(game.gc().board().paused);
}

TEST(PopupPattern, ACloseTappedInTheFrameItsPopUpOpensLetsTheBoardGo) {
  // Put up by an every-frame step and tapped in that frame (a click between two frames):
  // the close control finds the puzzle in its first-frame step, which the tap waits for.
  test::PuzzleGame game;
  game.scene().create("Opener")->add<OpensInItsFrame>().popup = generic_popup("pop");
  game.gc().raise_pause();
  game.frame({kMiddle, true, false, true});
  EXPECT_FALSE(game.gc().board().paused);
  EXPECT_EQ(game.scene().find_with_tag("popup"), ObjectRef{});
  game.frame();
  EXPECT_FALSE(game.gc().board().paused);
}

TEST(PopupPattern, ClosingOneOfTwoPausingPopUpsKeepsTheBoardPausedUntilTheOtherCloses) {
  test::PuzzleGame game;
  game.set_places(test::PuzzleGame::last_two_swapped());
  ObjectRef a = popup::open(game.scene(), generic_popup("a"), game.scene().find("Canvas"));
  ObjectRef b = popup::open(game.scene(), generic_popup("b"), game.scene().find("Canvas"));
  game.frame();
  a->find_child("close")->get<PopupCloseButton>()->on_tap();
  EXPECT_EQ(static_cast<int>(bool(a)) + static_cast<int>(bool(b)), 1) << "one close removes one of the two";
  game.frame();
  EXPECT_TRUE(game.gc().board().paused) << "the pop-up still open holds the pause";
  game.drag_car(0, game.home(1));
  EXPECT_EQ(game.places(), test::PuzzleGame::last_two_swapped()) << "a drag under the other pop-up moves nothing";

  ObjectRef left = a ? a : b;
  left->find_child("close")->get<PopupCloseButton>()->on_tap();
  EXPECT_FALSE(game.gc().board().paused) << "the last close lets the board go";
  game.frame();
  EXPECT_FALSE(game.gc().board().paused);
}

// A close control that removes its pop-up first and lets the board go after, as the
// menu's inquiry entry does.
class RemoveThenResume : public Component {
  TP_COMPONENT(RemoveThenResume)
 public:
  void on_tap() {
    popup::close_own(object(), popup::kPopupTag);
    popup::resume(find_puzzle(scene()), object());
  }
};

TEST(PopupPattern, AnotherPopUpsPauseStandsAtOnceWhateverTheCloseOrderAndBetweenFrames) {
  test::PuzzleGame game;
  const Template late = make_template(
      ObjectDef("late").tagged("popup").add<PopupOpener>().child(ObjectDef("close").add<RemoveThenResume>()));
  for (const Template* over : std::initializer_list<const Template*>{&late, nullptr}) {
    ObjectRef under = popup::open(game.scene(), generic_popup("under"), game.scene().find("Canvas"));
    ObjectRef top = popup::open(game.scene(), over ? *over : generic_popup("top"), game.scene().find("Canvas"));
    game.frame();
    ObjectRef close = top->find_child("close");
    if (over)
      close->get<RemoveThenResume>()->on_tap();
    else
      close->get<PopupCloseButton>()->on_tap();
    EXPECT_FALSE(top);
    EXPECT_TRUE(game.gc().board().paused) << "before any frame: the pop-up beneath still holds the pause";
    under->find_child("close")->get<PopupCloseButton>()->on_tap();
    EXPECT_FALSE(game.gc().board().paused);
    game.frame();
  }
}

TEST(PopupPattern, APopUpThatDoesNotPauseDoesNotHoldThePause) {
  test::PuzzleGame game;
  const Template notice =
      make_template(ObjectDef("notice").tagged("popup").child(ObjectDef("close").add<PopupCloseButton>()));
  ObjectRef held = popup::open(game.scene(), generic_popup("held"), game.scene().find("Canvas"));
  ObjectRef free = popup::open(game.scene(), notice, game.scene().find("Canvas"));
  game.frame();
  held->find_child("close")->get<PopupCloseButton>()->on_tap();
  game.frame();
  ASSERT_FALSE(held);
  ASSERT_TRUE(free);
  EXPECT_FALSE(game.gc().board().paused) << "only a pop-up that paused keeps the board paused";
}

TEST(PopupPattern, PauseStepsDoNothingWithoutAPuzzle) {
  PopWorld w;  // a scene without "GameController", like the title scene
  ObjectRef pop = popup::open(w.scene, generic_popup("pop"), w.canvas);
  w.frame();
  EXPECT_FALSE(pop->get<PopupOpener>()->GameController);
  pop->find_child("close")->get<PopupCloseButton>()->on_tap();
  EXPECT_FALSE(pop);
  w.frame();
}

}  // namespace
}  // namespace tp
