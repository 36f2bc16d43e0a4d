// The "_ScriptFolder" services: language choice, outbound links and sound effects.
#include <gtest/gtest.h>

#include "scenes/script_folder.h"
#include "startup/page_links.h"
#include "startup/scene_language.h"
#include "startup/sound_effects.h"
#include "test_world.h"

namespace tp {
namespace {

// A world that reads its settings from settings.json but builds nothing yet. build() is a separate
// step because the language is decided and most links are made when the folder is instantiated, so
// a test must change the device or the settings before it calls build().
struct Folder : test::TestWorld {
  Folder() { settings = Settings::from_json(*assets.read_text("settings.json"), "settings.json"); }
  ObjectRef build() { return scene.instantiate(scenes::script_folder()); }
};

const char* const kForcedLine = "******************** ローカリゼーション\u3000強制的に英語にする";

TEST(Localization, LanguageByDeviceAndForceEnglish) {
  struct Case {
    const char* language;
    bool force_english;
    bool japanese;
  };
  // Only "ja" without the force gives Japanese; "zh" and "ko" fall to English like "en". The last
  // case forces a device that is English already and still expects the forced line, so the log
  // follows the setting and not a change of language.
  const Case cases[] = {
      {"ja", false, true},  {"en", false, false}, {"zh", false, false},
      {"ko", false, false}, {"ja", true, false},  {"en", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.force_english ? " forced" : ""));
    Folder w;
    w.device.set_language(c.language);
    w.settings.set("ForceEnglish", c.force_english);
    ObjectRef folder = w.build();
    // Decided on creation, before any frame runs.
    EXPECT_EQ(folder->get<SceneLanguage>()->japanese(), c.japanese);
    // Several frames run before the log is counted, so a line repeated per frame would give more
    // than the one expected.
    w.frames(3);
    EXPECT_EQ(folder->get<SceneLanguage>()->japanese(), c.japanese);
    const auto logs = w.recorder.lines(EventKind::Log);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), kForcedLine), c.force_english ? 1 : 0);
  }
}

// The language belongs to each SceneLanguage instance. The first folder, built under "ja", stays
// Japanese after the device turns to "en", while a second folder built afterwards reads "en". A
// value shared between folders would fail one of the two checks.
TEST(Localization, DecisionHoldsForTheSceneThoughTheDeviceChanges) {
  Folder w;
  w.device.set_language("ja");
  ObjectRef first = w.build();
  w.device.set_language("en");
  w.frame();
  EXPECT_TRUE(first->get<SceneLanguage>()->japanese());
  // The next scene's copy decides again.
  ObjectRef next = w.build();
  EXPECT_FALSE(next->get<SceneLanguage>()->japanese());
}

TEST(Links, BuiltFromTheShippedHostsAndStoreLinkOnFirstFrame) {
  Folder w;
  ObjectRef folder = w.build();
  // These six links are read before any frame has run, so they must be complete as soon as the
  // folder is instantiated. Only the store link waits for the first frame.
  auto* id = folder->get<PageLinks>();
  EXPECT_EQ(id->TOPIRO_link, "http://topiro.example.jp/");
  EXPECT_EQ(id->PP_j_link, "http://topiro.example.jp/pp.html");
  EXPECT_EQ(id->PP_e_link, "http://topiro.example.jp/pp_e.html");
  EXPECT_EQ(id->Inquiry_link, "https://sites.example.com/topiro/contact");
  EXPECT_EQ(id->TOPI_and_Rev, "https://sites.example.com/topiro/androidreview");
  EXPECT_EQ(id->TOPI_ios_Rev, "https://sites.example.com/topiro/iosreview");
  // Whatever the scene stored is replaced when the component starts.
  id->android_Rev_link = "stale";
  w.frame();
  EXPECT_EQ(id->android_Rev_link, "market://details?id=jp.example.topiro.trainpuzzle");
}

// The same bad text goes into both hosts and the package id, so each of the seven links has to
// refuse it by itself. A refused setting must give an empty link, not a half-built one such as a
// scheme without a host.
TEST(Links, HostsThatAreNotBareHostNamesGiveNoAddress) {
  for (const char* bad : {"", "evil.example/x", "http://a.example", "a b.example", ".example", "a.example?q"}) {
    SCOPED_TRACE(bad);
    Folder w;
    w.settings.set("maker_site_host", std::string(bad));
    w.settings.set("maker_form_host", std::string(bad));
    w.settings.set("store_package_id", std::string(bad));
    ObjectRef folder = w.build();
    w.frame();
    auto* id = folder->get<PageLinks>();
    for (const std::string* link : {&id->TOPIRO_link, &id->PP_j_link, &id->PP_e_link, &id->Inquiry_link,
                                    &id->TOPI_and_Rev, &id->TOPI_ios_Rev, &id->android_Rev_link})
      EXPECT_EQ(*link, "");
  }
  // The other side of the check: a port after the host name and an underscore inside a package id
  // are accepted, so a stricter rule must still let these through.
  EXPECT_TRUE(valid_host("localhost:8080"));
  EXPECT_TRUE(valid_package_id("jp.co.example_app"));
}

TEST(Sounds, EachEffectPlaysItsClipOnceAndEffectsOverlap) {
  Folder w;
  ObjectRef folder = w.build();
  w.frame();
  auto* a = folder->get<SoundEffects>();
  const std::pair<void (SoundEffects::*)(), const char*> effects[] = {
      {&SoundEffects::play_pick_up_sound, "po"},       {&SoundEffects::play_open_sound, "pop"},
      {&SoundEffects::play_close_sound, "pui"},        {&SoundEffects::play_solved_sound, "pingpong"},
      {&SoundEffects::play_run_off_sound, "soukouon"}, {&SoundEffects::play_level_up_sound, "kirakirarin"},
      {&SoundEffects::play_deal_sound, "gachan"},      {&SoundEffects::play_reset_sound, "fuii"},
      {&SoundEffects::play_snap_sound, "pachin"},      {&SoundEffects::play_chime_sound, "pinporon"},
  };
  // Filled in call order and compared as a whole list, so the order of the sounds is checked as
  // well as their number.
  std::vector<std::string> expected;
  for (auto [effect, clip] : effects) {
    (a->*effect)();
    expected.push_back(clip);
  }
  // All ten in one frame, plus the same clip twice: nothing is cut off or merged.
  a->play_pick_up_sound();
  expected.push_back("po");
  EXPECT_EQ(w.recorder.lines(EventKind::Sound), expected);
}

TEST(Sounds, EffectAskedBeforeThePlayerStartsStillPlays) {
  Folder w;
  ObjectRef folder = w.build();
  folder->get<SoundEffects>()->play_deal_sound();  // no frame has run yet
  EXPECT_EQ(w.recorder.lines(EventKind::Sound), std::vector<std::string>{"gachan"});
}

TEST(Sounds, FolderWithoutPlayerStaysSilent) {
  test::TestWorld w;
  ObjectRef o = w.scene.create("_ScriptFolder");
  // The object is put together by hand with SoundEffects alone. The clip name is set so that the
  // silence comes from the absent player and not from an empty clip.
  auto& a = o->add<SoundEffects>();
  a.po = "po";
  w.frame();
  a.play_pick_up_sound();
  EXPECT_TRUE(w.recorder.lines(EventKind::Sound).empty());
}

}  // namespace
}  // namespace tp
