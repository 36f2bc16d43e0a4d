// The intro scene: the system check, the first-launch marker and the way on to the title.
#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace tp {
namespace {

using Lines = std::vector<std::string>;

// Each row runs in a fresh game, so no marker or log carries over. ForceTest outranks both the
// platform and the old marker: "force test ios" goes on where "ios second" waits, and its saved 1
// becomes 0. Without it, a marker that exists is kept as it is, so 7 stays 7.
TEST(LaunchIntro, LogMarkerAndNextSceneBySystemLaunchAndSwitch) {
  struct Case {
    const char* what;
    RuntimePlatform platform;
    int kidou_before;  // -1: never written
    bool force_test;
    Lines logs;
    int kidou_after;  // as saved; -1: never saved
    bool goes_on;
  };
  const Case cases[] = {
      {"android first", RuntimePlatform::Android, -1, false, {"1回目0", "起動回数追加1", "androidだにゃー"}, 1, true},
      {"android second", RuntimePlatform::Android, 1, false, {"2回目以降1", "androidだにゃー"}, 1, true},
      {"android marker 7", RuntimePlatform::Android, 7, false, {"2回目以降7", "androidだにゃー"}, 7, true},
      {"desktop first", RuntimePlatform::Other, -1, false, {"1回目0", "起動回数追加1", "androidだにゃー"}, 1, true},
      {"editor first", RuntimePlatform::Editor, -1, false, {"1回目0", "起動回数追加1"}, 1, true},
      {"editor second", RuntimePlatform::Editor, 1, false, {"2回目以降1"}, 1, true},
      {"ios first", RuntimePlatform::IPhone, -1, false, {"iOSだにゃー"}, -1, false},
      {"ios second", RuntimePlatform::IPhone, 1, false, {"iOSだにゃー"}, 1, false},
      {"force test android", RuntimePlatform::Android, 1, true, {"テストモードで起動"}, 0, true},
      {"force test ios", RuntimePlatform::IPhone, 1, true, {"テストモードで起動"}, 0, true},
      {"force test editor first", RuntimePlatform::Editor, -1, true, {"テストモードで起動"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::LaunchGame g(c.platform);
    g.settings.set("ForceTest", c.force_test);
    // A row with -1 leaves the key absent instead of storing -1, because the first-launch rows
    // depend on the key not being there.
    if (c.kidou_before >= 0) {
      g.prefs.set_int("kidou", c.kidou_before);
      g.prefs.save();
    }
    // Taken after the setup's own save, and followed by clearing the recorder, so that the checks
    // below see only what the game itself writes.
    const int saves_before = g.prefs.save_count();
    g.recorder.clear();
    g.start();

    g.frame();  // the controller's first frame asks for the load
    EXPECT_EQ(g.load_panel_shown(), c.goes_on);
    // The controller object goes away once it has asked for the load. While iOS waits for its
    // button, the controller stays.
    EXPECT_EQ(static_cast<bool>(g.scene().find("intro_controller")), !c.goes_on);
    g.frame();  // the load reports done; the intro is still shown
    EXPECT_EQ(g.scene_name(), "IntroScene");
    g.frame();
    EXPECT_EQ(g.scene_name(), c.goes_on ? "TitleScene" : "IntroScene");
    // The extra frames give a repeated log line or a late save time to appear before the exact
    // comparisons.
    g.frames(30);

    EXPECT_EQ(g.recorder.lines(EventKind::Log), c.logs);
    EXPECT_EQ(g.saved_kidou(), c.kidou_after);
    // The marker is saved at once when written, and iOS leaves the store alone.
    const bool writes = c.force_test || (c.kidou_before < 0 && c.platform != RuntimePlatform::IPhone);
    // "android first" has no marker and expects one save, while "android second" expects none.
    EXPECT_EQ(g.prefs.save_count() - saves_before, writes ? 1 : 0);
    if (!writes) {
      EXPECT_TRUE(g.recorder.lines(EventKind::Prefs).empty());
    }
  }
}

TEST(LaunchIntro, FirstLaunchThenRestartIsASecondLaunch) {
  test::LaunchGame g(RuntimePlatform::Android);
  g.start();
  g.frames(3);
  // A restart keeps only what was saved.
  test::LaunchGame again(RuntimePlatform::Android);
  // The second game has its own store, so the marker is carried over by hand, before start() lets
  // the intro read it.
  again.prefs.set_int("kidou", g.saved_kidou());
  again.start();
  again.frames(3);
  EXPECT_EQ(again.recorder.lines(EventKind::Log), (Lines{"2回目以降1", "androidだにゃー"}));
}

TEST(LaunchIntro, IosWaitsForTheNoticeButtonThenGoesOnOnce) {
  test::LaunchGame g(RuntimePlatform::IPhone, "ja");
  g.start();
  // Far more than the three frames that take Android to the title, so only the button can be what
  // moves iOS on.
  g.frames(120);
  EXPECT_EQ(g.scene_name(), "IntroScene");
  EXPECT_FALSE(g.load_panel_shown());
  ObjectRef notice = g.scene().find("iOSNotice");
  ASSERT_TRUE(notice);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(notice->find_child("NoticeText")->get<Text>()->text.rfind("あそんで", 0), 0u);  // Japanese device

  // Read before the tap, because the button no longer exists afterwards.
  const Vec2 button_at = screen_position(g.scene(), *g.scene().find("UnderstandBtn"));
  ASSERT_TRUE(g.tap("UnderstandBtn"));
  EXPECT_TRUE(g.load_panel_shown());
  // The shown panel takes whatever taps land on it.
  EXPECT_EQ(control_at(g.scene(), button_at), g.scene().find("LoadPanel"));
  EXPECT_FALSE(g.scene().find("UnderstandBtn"));  // gone: a second tap finds nothing
  EXPECT_FALSE(g.tap("UnderstandBtn"));
  g.frames(3);
  EXPECT_EQ(g.scene_name(), "TitleScene");
  // The second line appears on iOS too, but only after the tap: the untouched iOS rows of the
  // first test log just the first one.
  EXPECT_EQ(g.recorder.lines(EventKind::Log), (Lines{"iOSだにゃー", "androidだにゃー"}));
  EXPECT_EQ(g.recorder.lines(EventKind::Scene), (Lines{"IntroScene", "TitleScene"}));
  EXPECT_EQ(g.saved_kidou(), -1);
  EXPECT_TRUE(g.recorder.lines(EventKind::Prefs).empty());
}

TEST(LaunchIntro, LoadingPanelSpeaksTheDeviceLanguage) {
  for (auto [language, text] : {std::pair{"ja", "読み込み中…"}, std::pair{"en", "Loading…"}}) {
    test::LaunchGame g(RuntimePlatform::Android, language);
    g.start();
    // One frame is enough to raise the panel. Two more would replace the intro with the title.
    g.frame();
    ASSERT_TRUE(g.load_panel_shown());
    EXPECT_EQ(g.scene().find("LoadText")->get<Text>()->text, text);
  }
}

}  // namespace
}  // namespace tp
