// The title scene: the language pairs, the bobbing start button, the tap and the
// start-over switch.
#include <cmath>
#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "platform/engine/view.h"
#include "scenes/title_scene.h"
#include "startup/start_button.h"

namespace tp {
namespace {

// The title scene alone, with every background load it asks for counted.
struct Title : test::TestWorld {
  // Settings are in place before load() builds the scene, so a test can still override one in
  // between. The loader notes the name and hands back a load that nothing here completes, so the
  // title scene stays up to be examined after a tap. It captures this, so the fixture must stay
  // where it was built.
  explicit Title(std::string language = "en") {
    settings = Settings::from_json(*assets.read_text("settings.json"), "settings.json");
    device.set_language(std::move(language));
    scene.set_scene_loader([this](const std::string& name) {
      requests.push_back(name);
      auto load = std::make_shared<SceneLoad>();
      load->name = name;
      return load;
    });
  }
  void load() { scene.load(scenes::build_title_scene(services)); }
  // Gives whichever button of the pair is present, or an empty ref. The copies come with the
  // controller's first frame, so run one after load() before using the result.
  ObjectRef find_button() {
    for (const char* name : {"start_btn_j", "start_btn_e"})
      if (ObjectRef b = scene.find(name)) return b;
    return {};
  }
  // The ref must not be empty. Press and release each need a frame of their own, and the position
  // is taken first because the start button is gone once its tap is handled.
  void tap(ObjectRef o) {
    const Vec2 at = screen_position(scene, *o);
    press(at);
    frame();
    release();
    frame();
  }
  // One entry per request, repeats included, so a double load would show.
  std::vector<std::string> requests;
};

TEST(LaunchTitle, LanguagePairsByDevice) {
  struct Case {
    const char* language;
    bool force_english;
    const char* title_obj;
    const char* title;
    const char* button_obj;
    const char* picture;
    const char* label;
  };
  const Case cases[] = {
      {"ja", false, "title_name_j", "トレインパズル", "start_btn_j", "ui/start_btn_j", "スタート"},
      {"en", false, "title_name_e", "Train Puzzle", "start_btn_e", "ui/start_btn_e", "START"},
      {"zh", false, "title_name_e", "Train Puzzle", "start_btn_e", "ui/start_btn_e", "START"},
      {"ja", true, "title_name_e", "Train Puzzle", "start_btn_e", "ui/start_btn_e", "START"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.force_english ? " forced" : ""));
    Title w(c.language);
    // Has to precede load(): the language pair is settled from it during the first frames.
    w.settings.set("ForceEnglish", c.force_english);
    w.load();
    w.frames(2);  // the copies are made, then the button starts
    ObjectRef title = w.scene.find_with_tag("title_moji");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->name(), c.title_obj);
    EXPECT_EQ(title->find_child("TitleText")->get<Text>()->text, c.title);
    ObjectRef button = w.find_button();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name(), c.button_obj);
    EXPECT_EQ(button->get<Image>()->picture, c.picture);
    EXPECT_EQ(button->find_child("Label")->get<Text>()->text, c.label);
    // Only the chosen member of each pair is copied in, under the canvas.
    EXPECT_EQ(w.scene.find_all_with_tag("title_moji").size(), 1u);
    EXPECT_EQ(title->parent(), w.scene.find("Canvas"));
    EXPECT_EQ(button->parent(), w.scene.find("Canvas"));
  }
}

// The frame that copies the start button in draws it whole: its plate under its label,
// not the label alone until the button's own first frame gives it its picture.
TEST(LaunchTitle, TheStartButtonIsDrawnWithItsPlateInTheFrameItAppears) {
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    Title w(language);
    w.load();
    w.frame();  // the title controller's first frame copies the pair's members in
    const std::string plate = std::string("ui/start_btn_") + (std::string(language) == "ja" ? "j" : "e");
    const std::string label = std::string(language) == "ja" ? "スタート" : "START";
    bool plate_drawn = false, label_drawn = false;
    // Walks the items in drawing order, so the plate's flag must already be set when the label
    // comes up. The two checks after the loop catch a label that is missing altogether, for which
    // the inner check would not run.
    for (const DrawItem& item : build_draw_list(w.scene)) {
      if (item.kind == DrawItem::Kind::Image && *item.picture == plate) plate_drawn = true;
      if (item.kind == DrawItem::Kind::Text && *item.text == label) {
        label_drawn = true;
        EXPECT_TRUE(plate_drawn) << "the label is drawn before (or without) its plate";
      }
    }
    EXPECT_TRUE(label_drawn);
    EXPECT_TRUE(plate_drawn);
  }
}

TEST(LaunchTitle, CopiesKeepTheirOwnLocalPlacementUnderTheCanvas) {
  Title w;
  w.load();
  ObjectRef canvas = w.scene.find("Canvas");
  // Moved before the frame that makes the copies. A copy that kept its world place instead of its
  // local one would then be off by the canvas's 50 and 40.
  canvas->set_position({50, 40, 0});  // a canvas that is not at the origin
  w.frame();
  ObjectRef title = w.scene.find_with_tag("title_moji");
  EXPECT_GT(title->local_position().y, 0);  // upper half
  EXPECT_EQ(title->position().x, 50 + title->local_position().x);
  EXPECT_EQ(w.find_button()->local_position().z, 3000);
}

// The bob takes 0.3 s each way, so a round trip is 0.6 s: 0.9 s is one and a half trips, at the
// target, and 6.0 s is ten, back home. The late moments would show a drift that builds up over the
// trips.
TEST(LaunchTitle, StartButtonBobsBetweenItsPlaceAndTheTarget) {
  Title w;
  w.load();
  w.frame();
  ObjectRef button = w.find_button();
  const Vec3 home = button->local_position();
  w.frame();  // the button's first frame starts the bob
  const double t0 = w.scene.time() - test::TestWorld::kStep;
  // Steps frames until the given time since the bob began, then reads the place. Time only runs
  // forward, so moments must be asked for in rising order. The small slack keeps rounding in the
  // summed steps from costing an extra frame.
  auto y_at = [&](double since) {
    while (w.scene.time() - test::TestWorld::kStep < t0 + since - 1e-9) w.frame();
    return button->local_position();
  };
  // Halfway in time, with the easing applied. The same height is expected at 0.15 s and 0.45 s, so
  // the way back must retrace the curve; easing afresh from the target would give a different
  // height unless the curve is symmetric.
  const float mid = home.y + (StartButton::kBobTo.y - home.y) * ease(Ease::Default, 0.5f);
  // If the two heights were equal, a button that stood still would pass every moment below.
  EXPECT_NE(home.y, StartButton::kBobTo.y);
  struct Moment {
    double since;
    float y;
  };
  for (Moment m : {Moment{0.15, mid}, Moment{0.3, -140}, Moment{0.45, mid}, Moment{0.6, home.y}, Moment{0.9, -140},
                   Moment{6.0, home.y}, Moment{6.3, -140}}) {
    SCOPED_TRACE(m.since);
    const Vec3 p = y_at(m.since);
    EXPECT_NEAR(p.y, m.y, 0.01f);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.z, 3000);
  }
}

TEST(LaunchTitle, TapClearsTitleAndBackgroundAtOnceAndLoadsMainOnce) {
  Title w;
  w.load();
  // Enough frames for the bob to be running, so that the tween count taken below includes it.
  w.frames(5);
  ObjectRef button = w.find_button();
  // Kept for the second tap, when the button can no longer be asked for its place.
  const Vec2 at = screen_position(w.scene, *button);
  const std::size_t tweens_before = w.scene.tweens().running_tweens();
  w.tap(button);
  EXPECT_FALSE(w.scene.find_with_tag("title_moji"));
  EXPECT_FALSE(w.scene.find("BG"));
  // The ref was taken before the tap and turns empty when its object is destroyed, so this shows
  // the button itself is gone, not merely hidden.
  EXPECT_FALSE(button);
  EXPECT_TRUE(w.scene.find_any("LoadPanel")->active_in_hierarchy());
  EXPECT_EQ(w.scene.tweens().running_tweens(), tweens_before - 1);  // the bob ended with it
  // A second tap on the same spot finds no button and asks for nothing.
  w.press(at);
  w.frame();
  w.release();
  w.frame();
  EXPECT_EQ(w.requests, std::vector<std::string>{"MainScene"});
}

TEST(LaunchTitle, LoadingPanelShowsUntilTheMainSceneIsThere) {
  test::LaunchGame g(RuntimePlatform::Android);
  g.start();
  g.frames(5);
  ASSERT_EQ(g.scene_name(), "TitleScene");
  ASSERT_TRUE(g.tap("start_btn_e"));
  EXPECT_FALSE(g.scene().find_with_tag("title_moji"));
  EXPECT_FALSE(g.scene().find("BG"));
  EXPECT_TRUE(g.load_panel_shown());
  g.frame();
  EXPECT_EQ(g.scene_name(), "TitleScene");
  EXPECT_TRUE(g.load_panel_shown());
  g.frame();
  EXPECT_EQ(g.scene_name(), "MainScene");
  // Extra frames give a repeated load the chance to show up as a second build.
  g.frames(10);
  EXPECT_EQ(g.main_builds, 1);
  EXPECT_EQ(g.recorder.lines(EventKind::Scene), (std::vector<std::string>{"IntroScene", "TitleScene", "MainScene"}));
}

TEST(LaunchTitle, ForceTest1ResetsTheLaunchKeysAtEveryShowing) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    Title w;
    // The stores are filled with values unlike the reset ones, so that a reset which did nothing
    // would be noticed.
    w.settings.set("ForceTest1", on);
    w.save.set_int("kidouCount", 1);
    w.save.set_int("heartCount", 3);
    w.save.set_date("todayNow", {2026, 1, 1});
    w.save.set_bool("easyS_sumi", true);
    w.prefs.set_int("kidou", 1);
    w.prefs.set_int("SaveHeart", 2);
    // Saved so that the old values are what a restart would read; the reset must then save its own
    // over them, not just set them.
    w.prefs.save();
    // Drops the events of the seeding above, leaving just what the title scene writes.
    w.recorder.clear();
    w.load();
    w.frames(3);
    // With the switch off, the scene must write nothing to either store, not even the same values
    // again.
    if (!on) {
      EXPECT_TRUE(w.recorder.lines(EventKind::Save).empty());
      EXPECT_TRUE(w.recorder.lines(EventKind::Prefs).empty());
      continue;
    }
    // The fallbacks here, -1 and true, differ from the expected values, so a key that was deleted
    // instead of reset would fail too.
    EXPECT_EQ(w.save.get_int("heartCount", -1), 0);
    EXPECT_EQ(w.save.get_int("kidouCount", -1), 0);
    EXPECT_EQ(w.save.get_date("todayNow", {}), (Date{2017, 11, 4}));
    EXPECT_FALSE(w.save.get_bool("easyS_sumi", true));
    // What a restart reads from the preferences.
    const StoreMap& saved = w.prefs.saved();
    // at() and std::get throw on a missing key or another stored type, so these lines also hold
    // the reset to the types: int for the counts, string for the date.
    EXPECT_EQ(std::get<int>(saved.at("kidou")), 0);
    EXPECT_EQ(std::get<int>(saved.at("SaveHeart")), 0);
    EXPECT_EQ(std::get<std::string>(saved.at("today_save")), "636453504000000000");
  }
}

}  // namespace
}  // namespace tp
