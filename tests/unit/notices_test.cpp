// The player's notices: the event line, the panel over every layer, its turn-taking and
// its life through scene changes.
#include <cstdio>
#include <gtest/gtest.h>

#include "app/event_echo.h"
#include "house/player_notice_panel.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/view.h"
#include "platform/engine/visuals.h"
#include "puzzle_fixture.h"
#include "test_world.h"

namespace tp {
namespace {

// A scene with one wide control under the spot where the notice stands.
SceneDef scene_with_control(std::string name, int& taps) {
  SceneDef def;
  def.name = std::move(name);
  def.roots.push_back(
      ObjectDef("Under").add<Canvas>().child(ObjectDef("UnderButton").at({0, 400, 0}).add<Button>([&taps](Button& b) {
        b.size = {1920, 280};
        b.on_tap = [&taps] { ++taps; };
      })));
  return def;
}

struct NoticeGame : test::TestServices {
  int taps = 0;
  Engine engine{services, [this] {
                  SceneRegistry r;
                  r.add("A", [this](Services&) { return scene_with_control("A", taps); });
                  r.add("B", [this](Services&) { return scene_with_control("B", taps); });
                  return r;
                }()};
  NoticeGame() { engine.start("A"); }
  void frame(PointerState p = {}) { engine.run_frame(1.0 / 60, p, {1920, 1080}); }
  // A press and a release at the notice's spot near the top of the screen.
  void tap_top() {
    const Vec2 at{798, 924};
    frame({at, true, true, false});
    frame({at, false, false, true});
  }
  std::string shown() const {
    const ObjectRef text = engine.scene().find_any("NoticeText");
    return text ? text->get<Text>()->text : "";
  }
};

TEST(PlayerNotices, EachIsAnEventAtOnceAndAPanelThatWaitsItsTurnAndTakesItsOwnTaps) {
  NoticeGame g;
  g.notices.post({NoticeKind::OtherCopy, "another copy of the game is using the data folder /d", {}});
  g.notices.post({NoticeKind::LinkFailed, "xdg-open ended with status 3", "https://example.com/page"});
  g.notices.post({NoticeKind::OtherCopy, "another copy of the game is using the data folder /d", {}});
  EXPECT_EQ(
      g.recorder.lines(EventKind::Notice),
      (std::vector<std::string>{"progress will not be saved: another copy of the game is using the data folder /d",
                                "could not open https://example.com/page: xdg-open ended with status 3",
                                "progress will not be saved: another copy of the game is using the data folder /d"}));
  g.frame();
  EXPECT_NE(g.shown().find("another window"), std::string::npos) << g.shown();

  // A scene change keeps it on screen; the tap on it closes it and reaches nothing beneath.
  g.engine.start("B");
  g.frame();
  EXPECT_NE(g.shown().find("another window"), std::string::npos) << g.shown();
  g.tap_top();
  EXPECT_EQ(g.taps, 0);
  g.frame();
  // The same notice posted twice was queued once: the link's is next, with its address.
  EXPECT_NE(g.shown().find("https://example.com/page"), std::string::npos) << g.shown();
  g.tap_top();
  g.frame();
  EXPECT_EQ(g.shown(), "");
  EXPECT_FALSE(g.engine.scene().find_any("NoticeCanvas"));
  g.tap_top();
  EXPECT_EQ(g.taps, 1);
}

TEST(PlayerNotices, EveryKindHasWordsInBothLanguages) {
  for (const auto kind : {NoticeKind::OtherCopy, NoticeKind::OtherTab, NoticeKind::FolderUnwritable,
                          NoticeKind::FileUnreadable, NoticeKind::LinkFailed}) {
    const Notice n{kind, "why", "https://example.com/"};
    const std::string ja = PlayerNoticePanel::panel_text(n, true);
    const std::string en = PlayerNoticePanel::panel_text(n, false);
    EXPECT_FALSE(ja.empty());
    EXPECT_FALSE(en.empty());
    EXPECT_NE(ja, en);
    EXPECT_EQ(kind == NoticeKind::LinkFailed, en.find("https://example.com/") != std::string::npos) << en;
  }
}

// The notice hides no control of the title and main scenes, in either language and with
// the no-ads button placed: no control's touch area (the board's cars included) meets the
// panel, and a press at the middle of each interface control still reaches it.
TEST(PlayerNotices, TheirPanelHidesNoControlOfTheTitleOrMainScene) {
  struct Rect {
    Vec2 at, half;
    bool meets(const Rect& o) const {
      return std::abs(at.x - o.at.x) < half.x + o.half.x && std::abs(at.y - o.at.y) < half.y + o.half.y;
    }
  };
  for (const char* scene : {"MainScene", "TitleScene"}) {
    for (const char* language : {"ja", "en"}) {
      for (const NoticeKind kind : {NoticeKind::FileUnreadable, NoticeKind::LinkFailed}) {
        SCOPED_TRACE(std::string(scene) + " " + language);
        test::PuzzleGame g(false);
        g.device.set_language(language);
        g.settings.set("sell_btn_on", true);
        g.start();
        if (std::string(scene) != "MainScene") g.engine->start(scene);
        g.notices.post({kind, "why", "https://example.com/a/rather/long/address/to/type/in"});
        g.wait(0.3);
        Scene& s = g.scene();
        const ObjectRef panel = s.find_any("Notice");
        ASSERT_TRUE(panel);
        auto canvas_rect = [&](const GameObject& o, Vec2 size) {
          const float k = canvas_factor(*canvas_of(o), s.screen());
          const Vec3 sc = o.world_scale();
          return Rect{screen_position(s, o), {std::abs(size.x * sc.x * k) / 2, std::abs(size.y * sc.y * k) / 2}};
        };
        const Rect notice = canvas_rect(*panel, panel->get<Button>()->size);
        int controls = 0;
        s.for_each_object([&](GameObject& o) {
          if (&o == panel.get() || !o.active_in_hierarchy()) return;
          if (const Button* b = o.get<Button>(); b && canvas_of(o)) {
            const Rect r = canvas_rect(o, b->size);
            EXPECT_FALSE(r.meets(notice)) << "the notice covers " << o.name();
            const bool ad = o.name().rfind("Ad", 0) == 0;
            EXPECT_TRUE(ad || control_at(s, r.at) == o.ref()) << o.name() << " is not reached";
            ++controls;
          } else if (const BoxCollider2D* c = o.get<BoxCollider2D>(); c && !canvas_of(o)) {
            const Vec3 p = o.position(), sc = o.world_scale();
            const Vec2 half{std::abs(c->size.x * sc.x) / 2, std::abs(c->size.y * sc.y) / 2};
            const Vec2 lo =
                s.camera().world_to_screen({p.x + c->offset.x - half.x, p.y + c->offset.y - half.y, 0}, s.screen());
            const Vec2 hi =
                s.camera().world_to_screen({p.x + c->offset.x + half.x, p.y + c->offset.y + half.y, 0}, s.screen());
            const Rect r{{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2},
                         {std::abs(hi.x - lo.x) / 2, std::abs(hi.y - lo.y) / 2}};
            EXPECT_FALSE(r.meets(notice)) << "the notice covers " << o.name();
            ++controls;
          }
        });
        EXPECT_GE(controls, 3) << "the settings, how-to and no-ads buttons at least";
      }
    }
  }
}

// In the window the event stream is printed only with --log; a notice always reaches stderr.
TEST(PlayerNotices, TheWindowPrintsEachOnStandardErrorWithoutTheLog) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const app::EventEcho echo(false, out, err);
  echo(1.5, {EventKind::Save, "level_save int 2"});
  echo(1.5, {EventKind::Notice, "progress will not be saved: cannot create /dev/null (Not a directory)"});
  auto text = [](std::FILE* f) {
    std::string s(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    s.resize(std::fread(s.data(), 1, s.size(), f));
    return s;
  };
  EXPECT_EQ(text(out), "");
  EXPECT_EQ(text(err),
            "trainpuzzle: 1.500 notice: progress will not be saved: cannot create /dev/null (Not a directory)\n");
  std::fclose(out);
  std::fclose(err);
}

}  // namespace
}  // namespace tp
