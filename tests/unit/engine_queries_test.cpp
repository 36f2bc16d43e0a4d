// 2D queries, the camera, the shared random generator and the settings overrides.
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "platform/engine/label_text.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/view.h"
#include "test_world.h"

namespace tp {
namespace {

TEST(Physics2D, BoundsFollowPositionScaleAndOffset) {
  test::TestWorld w;
  ObjectRef parent = w.scene.instantiate(ObjectDef("row").at({10, 0, 0}).scaled({2, 1, 1}));
  ObjectRef car =
      w.scene.instantiate(ObjectDef("car").at({1, 2, 0}).scaled({1, 2, 1}).add<BoxCollider2D>([](BoxCollider2D& c) {
        c.size = {1.0f, 0.5f};
        c.offset = {0.5f, 0};
      }),
                          parent);
  // World x is 10 + 2 × 1 = 12. The combined scale is 2 on both axes and stretches the offset too,
  // which puts the centre at 13.
  const Bounds2D b = bounds_of(*car->get<BoxCollider2D>());
  EXPECT_FLOAT_EQ(b.center.x, 12 + 0.5f * 2);
  EXPECT_FLOAT_EQ(b.center.y, 2);
  // Extents are half sizes: 1.0 × 2 / 2 = 1 here, and 0.5 × 2 / 2 = 0.5 below.
  EXPECT_FLOAT_EQ(b.extents.x, 1.0f);  // 1.0 wide × 2
  EXPECT_FLOAT_EQ(b.extents.y, 0.5f);  // 0.5 high × 2
}

TEST(Physics2D, PointQueryReportsTheFirstActiveColliderInSceneOrder) {
  test::TestWorld w;
  // Scaled by 2, each box is 2 wide and 1 high. So a covers x -1 to 1, b covers 0.5 to 2.5, and
  // both cover y -0.5 to 0.5.
  auto box = [](const char* name, Vec3 at) {
    return ObjectDef(name).at(at).scaled({2, 2, 1}).add<BoxCollider2D>([](BoxCollider2D& c) { c.size = {1, 0.5f}; });
  };
  ObjectRef a = w.scene.instantiate(box("a", {0, 0, 0}));
  ObjectRef b = w.scene.instantiate(box("b", {1.5f, 0, 0}));
  EXPECT_EQ(point_query(w.scene, {0.9f, 0.4f}), a) << "inside both: the first wins";
  // x 1.1 is past a's right edge at 1, and y -0.5 lies exactly on b's lower edge.
  EXPECT_EQ(point_query(w.scene, {1.1f, -0.5f}), b) << "edges count as inside";
  EXPECT_FALSE(point_query(w.scene, {0, 0.6f}));
  a->set_active(false);
  // The same point as the first query; with a inactive, the next collider in scene order answers.
  EXPECT_EQ(point_query(w.scene, {0.9f, 0.4f}), b);
}

TEST(Camera, ScreenAndWorldConvertBothWays) {
  const Camera cam;  // half height 5: a 1080 px screen shows 10 units, 108 px each
  const ScreenSize screen{1920, 1080};
  // 216 px right of the centre and 108 px below it, at 108 px per unit, give 2 and -1.
  const Vec3 p = cam.screen_to_world({960 + 216, 540 - 108}, screen);
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, -1);
  // Screen y grows upwards: pixel row 0 is the bottom edge, at minus the half height.
  EXPECT_FLOAT_EQ(cam.screen_to_world({0, 0}, screen).y, -5);
  // The way back: 960 + 2 × 108 = 1176 and 540 - 108 = 432.
  const Vec2 back = cam.world_to_screen({2, -1, 0}, screen);
  EXPECT_FLOAT_EQ(back.x, 1176);
  EXPECT_FLOAT_EQ(back.y, 432);
  // On another screen the same world point keeps its place relative to the height.
  EXPECT_FLOAT_EQ(cam.world_to_screen({0, 5, 0}, {800, 600}).y, 600);
}

TEST(View, InterfaceObjectsScaleWithTheCanvasToFitTheScreen) {
  test::TestWorld w;
  w.scene.instantiate(ObjectDef("Canvas").add<Canvas>().child(ObjectDef("btn").at({480, -270, 0})));
  w.screen = {960, 540};  // half the reference size
  w.frame();
  // Offsets from the centre shrink by half with the canvas: 480 becomes 240 and -270 becomes -135,
  // added to the new centre at 480, 270.
  const Vec2 s = screen_position(w.scene, *w.scene.find("btn"));
  EXPECT_FLOAT_EQ(s.x, 480 + 240);
  EXPECT_FLOAT_EQ(s.y, 270 - 135);
}

TEST(Random, RangeStaysInBoundsAndCoversEveryValue) {
  // A fixed seed makes the counts below the same on each run, so the statistical check cannot fail
  // by chance now and then.
  Random r(7);
  std::map<int, int> seen;
  for (int i = 0; i < 6000; ++i) {
    // The upper bound is excluded, which leaves the six values -2 to 3.
    const int v = r.range(-2, 4);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 4);
    ++seen[v];
  }
  EXPECT_EQ(seen.size(), 6u);
  // 6000 draws over six values average 1000 each. The standard deviation is about 29, so 150
  // catches a real bias and leaves room for normal spread.
  for (auto [v, n] : seen) EXPECT_NEAR(n, 1000, 150) << v;
  // An empty range gives its lower bound, and so does a reversed one on the next line, instead of
  // failing.
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, OneSeedGivesOneSequence) {
  Random a(42), b(42), c(43);
  std::vector<int> xa, xb, xc;
  for (int i = 0; i < 50; ++i) {
    xa.push_back(a.range(0, 1000));
    xb.push_back(b.range(0, 1000));
    xc.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(xa, xb);
  EXPECT_NE(xa, xc);
  // Pinned values: a change of the generator would change every deal of a saved seed.
  Random pinned(2024);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(pinned.range(0, 100));
  // These depend on how range maps the generator's output as well as on the generator, so a change
  // to either shows here.
  EXPECT_EQ(first, (std::vector<int>{57, 31, 90, 87, 70}));
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// Holds one key of each type the tests use: bool, int, string and list of strings. The key with a
// leading underscore is left out on loading.
Settings sample_settings() {
  return Settings::from_json(R"({"testmode": false, "test_level": 1, "maker_site_host": "a.example",
                                 "consent_test_devices": ["A", "B"], "_note": "ignored"})",
                             "settings.json");
}

// Both backends wrap through this; the box here holds `width` characters of any kind.
TEST(LabelWrap, BreaksAtTheLastSpaceThatFitsElseBetweenCharactersAndAlwaysMovesOn) {
  struct Case {
    const char* line;
    std::size_t width;
    // The expected result in order. Breaking at a space drops that space, while an empty line
    // still gives one empty piece.
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"", 5, {""}},
      {"short", 5, {"short"}},
      {"two words", 5, {"two", "words"}},
      {"ab cd ef", 5, {"ab cd", "ef"}},  // the space right after what fits breaks too
      {"abcdefgh", 3, {"abc", "def", "gh"}},
      {"あいうえお", 2, {"あい", "うえ", "お"}},  // whole characters, not bytes
      {"abc", 0, {"a", "b", "c"}},                // narrower than a character: one each
      {" lead", 3, {" le", "ad"}},                // a leading space is no break
  };
  for (const Case& c : cases) {
    // Tells wrap_line how many characters of the rest fit. For "two words" in 5 that is "two w",
    // so the break goes back to the space after "two". At width 0 it returns 0, and wrap_line must
    // still take one character or it would never end.
    const auto fitting = [&](std::string_view rest) { return std::min(utf8_length(rest), c.width); };
    EXPECT_EQ(wrap_line(c.line, fitting), c.pieces) << c.line << " in " << c.width;
  }
}

TEST(Settings, OverridesTakeTheTypeOfTheDefault) {
  Settings s = sample_settings();
  s.apply_override("testmode=true");
  s.apply_override("test_level=5");
  s.apply_override("maker_site_host=b.example");
  // Commas split the text because the default is a list, and the new list replaces the old two
  // entries rather than adding to them.
  s.apply_override("consent_test_devices=X,Y,Z");
  EXPECT_TRUE(s.get_bool("testmode"));
  EXPECT_EQ(s.get_int("test_level"), 5);
  EXPECT_EQ(s.get_string("maker_site_host"), "b.example");
  EXPECT_EQ(s.get_strings("consent_test_devices"), (std::vector<std::string>{"X", "Y", "Z"}));
  EXPECT_FALSE(s.has("_note"));
}

// A read with a default gives the default only for a key the settings lack: a key
// that is there keeps its value, even when it equals no default, and a wrong type
// still stops the read.
TEST(Settings, ReadsWithADefaultFallBackOnlyForMissingKeys) {
  const Settings s = sample_settings();
  // The stored false wins over the default true; a check for a false value instead of a missing
  // key would get this wrong.
  EXPECT_FALSE(s.get_bool("testmode", true));
  EXPECT_TRUE(s.get_bool("ads_fill", true));
  EXPECT_EQ(s.get_int("test_level", 9), 1);
  EXPECT_EQ(s.get_int("missing_level", 9), 9);
  EXPECT_EQ(s.get_string("maker_site_host", "x"), "a.example");
  EXPECT_EQ(s.get_string("maker_form_host", "x"), "x");
  EXPECT_EQ(s.get_strings("consent_test_devices", {}), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(s.get_strings("other_devices", {"Z"}), (std::vector<std::string>{"Z"}));
  // The key exists but holds an int, so the default does not hide the mismatch.
  EXPECT_THROW((void)s.get_bool("test_level", false), SettingsError);
  EXPECT_THROW((void)s.get_string("testmode", ""), SettingsError);
}

TEST(Settings, BadOverridesAreClearErrorsNamingTheKey) {
  struct Case {
    const char* assignment;
    const char* message;
  };
  const Case cases[] = {
      {"colour=red", "unknown setting \"colour\""},
      {"testmode=yes", "setting \"testmode\" expects bool, got \"yes\""},
      {"test_level=5x", "setting \"test_level\" expects int, got \"5x\""},
      {"test_level=", "setting \"test_level\" expects int, got \"\""},
      {"testmode", "--set expects KEY=VALUE, got \"testmode\""},
  };
  for (const auto& c : cases) {
    // A new copy for each case, so no assignment can affect the next one.
    Settings s = sample_settings();
    try {
      s.apply_override(c.assignment);
      // Reached only when no exception came, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << c.assignment << " was accepted";
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // A number with a fraction fits none of the supported types, so loading refuses it; the next
  // line is malformed JSON.
  EXPECT_THROW(Settings::from_json("{\"x\": 1.5}", "settings.json"), SettingsError);
  EXPECT_THROW(Settings::from_json("{oops", "settings.json"), SettingsError);
}

TEST(Settings, TheShippedSettingsFileHoldsEverySwitchTheGameReads) {
  test::TestAssets assets;
  const Settings s = Settings::from_json(*assets.read_text("settings.json"), "settings.json");
  // Read without a default, so nothing stands in for a key the shipped file lacks.
  for (const char* key : {"testmode", "ForceTest", "ForceTest1", "ForceEnglish", "ForceTest_2kai", "ForceTest_3kai",
                          "ad_test_on", "ad_banner_off", "gdpr_Off", "sell_btn_on"})
    EXPECT_FALSE(s.get_bool(key)) << key << " must ship switched off";
  EXPECT_EQ(s.get_strings("consent_test_devices").size(), 3u);
  EXPECT_FALSE(s.get_string("store_package_id").empty());
}

}  // namespace
}  // namespace tp
