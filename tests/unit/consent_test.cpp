// Consent gathering on the real main scene over the house consent network: the sequence
// for each kind of player, its order against the ad requests, the answer kept on disk
// and broken files, and the settings menu's consent entry.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/consent_gathering.h"
#include "app/app_services.h"
#include "app/network_answers.h"
#include "house/house_consent.h"
#include "menu_fixture.h"

namespace tp {
namespace {

using test::MenuGame;
using test::PuzzleGame;
using Lines = std::vector<std::string>;

// Matches on the start of the text, so details that follow the wanted words do not affect the
// count. The comparison and the prefix test together add 0 or 1 for an event.
int count_prefix(const PuzzleGame& g, EventKind kind, std::string_view prefix) {
  int n = 0;
  for (const auto& e : g.recorder.events) n += e.kind == kind && e.text.starts_with(prefix);
  return n;
}
// The lookup is dereferenced directly, so call this once the scene is there with its AdMobObject,
// as the tests do after start().
ConsentGathering& consent_of(PuzzleGame& g) { return *g.scene().find_component<ConsentGathering>("AdMobObject"); }

// Each row gets a game of its own, so no answer, region or error setting carries over. The
// expected log lines are compared as a whole list, so a missing, extra or reordered line fails the
// row.
TEST(Consent, TheSequenceForEachKindOfPlayer) {
  struct Case {
    const char* name;
    std::function<void(PuzzleGame&)> setup;
    bool form;   // the form shows (and the player consents)
    Lines logs;  // the sequence's log lines, in order
    // What consent_required() must give at the end. It is true for Unknown as well as Obtained,
    // and stays false in the form error row although the region is the EEA, because that sequence
    // ends before a status is read.
    bool eu_kennai;
    int banner_requests;  // the start's, plus one when consent allows ads
  };
  const Case cases[] = {
      {"gdpr_Off", [](PuzzleGame& g) { g.settings.set("gdpr_Off", true); }, false, {}, false, 1},
      {"outside the EEA",
       [](PuzzleGame&) {},
       false,
       {"同意ステータス = NotRequired", "同意ステータス = True"},
       false,
       2},
      {"EEA, not yet answered",
       [](PuzzleGame& g) { g.consent.set_region(ConsentRegion::Eea); },
       true,
       {"同意ステータス = Obtained", "同意ステータス = True"},
       true,
       2},
      {"status unknown",
       [](PuzzleGame& g) {
         // Both settings are needed: the region makes consent apply, and the unanswered status
         // replaces the one that would bring up the form. No form shows and ads are not allowed,
         // so the banner count stays at the start's 1.
         g.consent.set_region(ConsentRegion::Eea);
         g.consent.set_unanswered_status(ConsentStatus::Unknown);
       },
       false,
       {"同意ステータス = Unknown", "同意ステータス = False"},
       true,
       1},
      {"update error",
       [](PuzzleGame& g) { g.consent.set_update_error(true); },
       false,
       {"error consentError = Network error."},
       false,
       1},
      {"form error",
       [](PuzzleGame& g) {
         // Without the EEA region the status would be NotRequired and no form would be loaded, so
         // the form error would never be met.
         g.consent.set_region(ConsentRegion::Eea);
         g.consent.set_form_error(true);
       },
       false,
       {"error consentError = Form unavailable."},
       false,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built with false, the game waits for start(), which leaves room for the row's setup. The
    // sequence begins with the start, so a region or error set later could miss it.
    PuzzleGame g(false);
    c.setup(g);
    g.start();
    g.wait(0.3);
    EXPECT_EQ(g.consent.form_showing(), c.form);
    if (c.form) {
      EXPECT_FALSE(consent_of(g).consent_required()) << "false until the status is read";
      ASSERT_TRUE(g.scene().find("ConsentAccept"));
      // The sequence stands still while the form is open. The choice dismisses it, and the wait
      // after it gives time for the status to be read and the second round of ad requests to go
      // out.
      g.consent.choose(true);
      g.wait(0.3);
    }
    Lines logs;
    // The start logs other things too, such as the clear count. Keeping just the lines with these
    // two beginnings allows an exact comparison with the row.
    for (const auto& line : g.lines(EventKind::Log))
      if (line.starts_with("同意") || line.starts_with("error")) logs.push_back(line);
    EXPECT_EQ(logs, c.logs);
    EXPECT_EQ(consent_of(g).consent_required(), c.eu_kennai);
    EXPECT_EQ(count_prefix(g, EventKind::Ad, "banner request"), c.banner_requests);
    // Interstitials follow the same rule as banners, so one number serves both: 1 from the start,
    // 2 once consent allows ads.
    EXPECT_EQ(count_prefix(g, EventKind::Ad, "interstitial request"), c.banner_requests);
    // The name is made a std::string because comparing two char pointers would compare addresses,
    // not text. With gdpr_Off the sequence must not even ask for an update.
    EXPECT_EQ(count_prefix(g, EventKind::Consent, "update request"), std::string(c.name) == "gdpr_Off" ? 0 : 1);
    // In the rows with two banner requests the first banner must be gone by now, or two would be
    // live.
    EXPECT_EQ(g.ads.live_banners(), 1) << "one banner whatever happened";
  }
}

TEST(Consent, RunsBesideTheStartTimeRequestsAndInitialisesAgainBeforeTheNewOnes) {
  PuzzleGame g(false);
  g.consent.set_region(ConsentRegion::Eea);
  g.start();
  g.wait(0.3);
  g.consent.choose(false);  // declining still lets ads be requested, not chosen for the player
  g.wait(0.3);
  Lines order;
  for (const auto& e : g.recorder.events) {
    // The kind is put before the text so that steps from the ad, consent and log streams can be
    // told apart in one list, in the order they were recorded.
    const std::string line = std::string(event_kind_name(e.kind)) + ": " + e.text;
    // The short step is stored instead of the full line, which keeps details out of the
    // comparison. The status step appears twice in the expected list because the sequence logs two
    // lines with that beginning, the status and then True or False.
    for (const char* step : {"ad: events on", "ad: initialize", "ad: banner request", "ad: interstitial request",
                             "consent: update request", "consent: update done", "consent: form shown",
                             "consent: form dismissed", "log: 同意ステータス"})
      if (line.starts_with(step)) order.push_back(step);
  }
  // The start's ad requests come before the consent update and do not wait for it. After the
  // answer, initialize and both requests come again, but "events on" does not: the ad events are
  // hooked up once.
  EXPECT_EQ(order, (Lines{"ad: events on", "ad: initialize", "ad: banner request", "ad: interstitial request",
                          "consent: update request", "consent: update done", "consent: form shown",
                          "consent: form dismissed", "log: 同意ステータス", "log: 同意ステータス", "ad: initialize",
                          "ad: banner request", "ad: interstitial request"}));
  EXPECT_TRUE(
      g.recorder.has(EventKind::Consent, "update request underAgeOfConsent False debugGeography EEA testDevices "));
}

TEST(Consent, TheFormIsInTheDeviceLanguageAndTakesThePresses) {
  for (const char* language : {"ja", "en"}) {
    PuzzleGame g(false);
    g.device.set_language(language);
    g.consent.set_region(ConsentRegion::Eea);
    g.start();
    // Set after the start, whose deal would shuffle the cars again. The board is now one drag from
    // solved, so bringing car 7 home is a probe: clearing begins if the drag reached the board and
    // not otherwise.
    g.set_places(PuzzleGame::last_two_swapped());
    g.wait(0.3);
    const bool ja = std::string(language) == "ja";
    ASSERT_TRUE(g.scene().find("ConsentAccept"));
    EXPECT_EQ(g.scene().find("ConsentAccept")->find_child("Label")->get<Text>()->text, ja ? "同意する" : "Consent");
    EXPECT_EQ(g.scene().find("ConsentDecline")->find_child("Label")->get<Text>()->text,
              ja ? "同意しない" : "Do not consent");
    g.drag_car(7, g.home(7));
    EXPECT_FALSE(g.gc().board().clearing) << "no drag under the form";
    const Vec2 at = screen_position(g.scene(), *g.scene().find("ConsentAccept"));
    // A tap takes two frames at the same point, the press and then the release.
    g.frame({at, true, true, false});
    g.frame({at, false, false, true});
    EXPECT_FALSE(g.consent.form_showing());
    EXPECT_FALSE(g.scene().find("ConsentForm"));
    // The same drag as before now solves the board, which shows that the form alone had stopped
    // it.
    g.drag_car(7, g.home(7));
    EXPECT_TRUE(g.gc().board().clearing);
  }
}

// The path holds the running test's name, so a TempDir can be made only inside a test. It is the
// same for all rows of one test; clearing it at both ends keeps a row, or a run that was cut
// short, from leaving an answer to the next.
struct TempDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("tp-consent-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() { std::filesystem::remove_all(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(ConsentFile, TheAnswerIsKeptAndABrokenFileIsMovedAsideAndThePlayerAskedAgain) {
  struct Case {
    const char* name;
    std::string contents;                       // empty: the answer written by the form
    bool asked;                                 // the file is broken: moved aside, the player asked again
    ConsentRegion region = ConsentRegion::Eea;  // where the next start places the player
  };
  const Case cases[] = {
      {"answered", "", false},
      // The answer kept from the EEA does not make consent apply elsewhere.
      {"answered, now outside the EEA", "", false, ConsentRegion::Other},
      {"torn", "{\"format\": \"trainpuzzle-consent\", \"vers", true},
      {"newer version", "{\"format\": \"trainpuzzle-consent\", \"version\": 2, \"values\": {}}", true},
      {"other format", "{\"format\": \"trainpuzzle-save\", \"version\": 1, \"values\": {}}", true},
      {"unknown choice",
       "{\"format\": \"trainpuzzle-consent\", \"version\": 1, \"values\": {\"choice\": {\"type\": \"string\", "
       "\"value\": \"maybe\"}}}",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    test::TestServices s;
    {
      // The first start lives in its own block, so it is gone before the file is replaced and a
      // second HouseConsent reads the folder.
      HouseConsent first(s.events, s.device, dir.path, Durability::None);
      first.set_region(ConsentRegion::Eea);
      first.request_info_update({}, {});
      Scene scene(s.services);
      SceneOverlay overlay(scene);
      // Requests are carried on by pump(), not finished in the call. The update is pumped through
      // before the form is asked for, and the form needs pumping too before it shows.
      for (int i = 0; i < 3; ++i) first.pump(overlay);
      first.load_and_show_form_if_required({});
      for (int i = 0; i < 3; ++i) first.pump(overlay);
      ASSERT_TRUE(first.form_showing());
      first.choose(true);
      // Called while the scene still exists: the overlay and scene are destroyed before `first`,
      // which was declared ahead of them.
      first.scene_unloaded();
    }
    // Replaces the good answer just written. The temporary stream closes at the end of the
    // statement, so the contents are on file before `next` is made.
    if (!c.contents.empty()) std::ofstream(dir.path / "consent.json", std::ios::trunc) << c.contents;
    // Drops the first start's events, so that the first log line checked below comes from `next`.
    s.recorder.clear();
    HouseConsent next(s.events, s.device, dir.path, Durability::None);
    next.set_region(c.region);
    // A starting value that tells a callback that never ran from one that reported success.
    std::string answer = "none yet";
    next.request_info_update({}, [&](const std::string& error) { answer = error; });
    Scene scene(s.services);
    SceneOverlay overlay(scene);
    for (int i = 0; i < 3; ++i) next.pump(overlay);
    EXPECT_EQ(answer, "");
    // The region is tested first: the row that moved outside the EEA also has asked false and
    // would otherwise be expected to give Obtained.
    const ConsentStatus expected = c.region == ConsentRegion::Other ? ConsentStatus::NotRequired
                                   : c.asked                        ? ConsentStatus::Required
                                                                    : ConsentStatus::Obtained;
    EXPECT_EQ(next.status(), expected);
    EXPECT_EQ(next.stored_choice().has_value(), !c.asked) << "the answer is kept wherever the player is";
    const bool moved = std::filesystem::exists(dir.path / "consent.json.corrupt-1");
    EXPECT_EQ(moved, c.asked) << "a broken file is kept aside, not lost";
    if (c.asked) {
      ASSERT_FALSE(s.recorder.lines(EventKind::Log).empty());
      EXPECT_NE(s.recorder.lines(EventKind::Log)[0].find("moved aside as consent.json.corrupt-1"), std::string::npos)
          << s.recorder.lines(EventKind::Log)[0];
    }
    next.scene_unloaded();
  }
}

TEST(ConsentSettings, ValuesThatNameNothingAreRefusedByName) {
  struct Case {
    const char* key;
    const char* value;
    bool ok;
  };
  const Case cases[] = {{"consent_region", "eea", true},
                        {"consent_region", "mars", false},
                        {"consent_status", "obtained", true},
                        {"consent_status", "maybe", false},
                        {"consent_status", "region", true}};
  for (const Case& c : cases) {
    test::TestServices s;
    s.settings.set(c.key, std::string(c.value));
    if (c.ok) {
      // Reading the settings and applying them are wrapped together, so the test does not depend
      // on which of the two refuses a word.
      EXPECT_NO_THROW(app::NetworkAnswers::from_settings(s.settings).apply(s.ads, s.consent)) << c.value;
    } else {
      // A try block instead of EXPECT_THROW, because the message is checked too: it must name both
      // the key and the refused value, such as consent_region and mars.
      try {
        app::NetworkAnswers::from_settings(s.settings).apply(s.ads, s.consent);
        ADD_FAILURE() << c.value << " was taken";
      } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.value), std::string::npos) << e.what();
      }
    }
  }
}

// The settings' words, the status the update then reports and the name it logs: one
// table serves all three, so a word can never land on a neighbouring status.
TEST(ConsentSettings, EachStatusWordIsTheStatusTheUpdateReportsAndLogs) {
  struct Case {
    const char* word;
    ConsentStatus status;
    const char* logged;
  };
  const Case cases[] = {{"unknown", ConsentStatus::Unknown, "Unknown"},
                        {"required", ConsentStatus::Required, "Required"},
                        {"not-required", ConsentStatus::NotRequired, "NotRequired"},
                        {"obtained", ConsentStatus::Obtained, "Obtained"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    test::TestServices s;
    s.settings.set("consent_status", std::string(c.word));
    // The answer has to be applied before the update is requested, since it is what that update
    // reports.
    app::NetworkAnswers::from_settings(s.settings).apply(s.ads, s.consent);
    s.consent.request_info_update({}, {});
    Scene scene(s.services);
    SceneOverlay overlay(scene);
    for (int i = 0; i < 3; ++i) s.consent.pump(overlay);
    EXPECT_EQ(s.consent.status(), c.status);
    EXPECT_THAT(s.recorder.lines(EventKind::Consent), testing::Contains(std::string("update done status ") + c.logged));
  }
}

TEST(ConsentEntry, HiddenWhereConsentDoesNotApply) {
  MenuGame g("en");  // a fresh start outside the EEA has run its sequence: the entry is hidden
  g.tap("SET_btn");
  g.wait(1);
  EXPECT_FALSE(g.scene().find("GDPR_btn"));
  EXPECT_FALSE(g.scene().find("GDPR_Text"));
}

TEST(ConsentEntry, HiddenWhileTheSequenceRunsAndThenOpensTheFormAgain) {
  PuzzleGame g(false);
  g.device.set_language("ja");
  g.consent.set_region(ConsentRegion::Eea);
  g.start();
  // The menu opened before the player has answered: no entry.
  const auto tap = [&](std::string_view name) {
    ObjectRef o = g.scene().find(name);
    ASSERT_TRUE(o) << name;
    const Vec2 at = screen_position(g.scene(), *o);
    g.frame({at, true, true, false});
    g.frame({at, false, false, true});
  };
  // Tapped right after the start, without a wait, to get in before the sequence has read the
  // status.
  tap("SET_btn");
  g.frame();
  ASSERT_TRUE(g.scene().find_with_tag("Set_menu"));
  EXPECT_FALSE(g.scene().find("GDPR_btn")) << "the sequence has not read the status yet";
  // Taking the menu out by hand skips its own way of closing, so the pause is cleared separately.
  g.scene().remove(g.scene().find_with_tag("Set_menu"));
  g.gc().clear_pause();
  g.wait(0.3);
  g.consent.choose(true);
  g.wait(0.3);
  ASSERT_TRUE(consent_of(g).consent_required());
  tap("SET_btn");
  g.wait(1);
  ASSERT_TRUE(g.scene().find("GDPR_btn"));
  EXPECT_EQ(g.scene().find("GDPR_Text")->get<Text>()->text, "EU向けGDPR設定");
  EXPECT_TRUE(g.gc().board().paused);
  // Baselines taken after the first sequence has ended, so that what follows the tap can be told
  // from what the start did.
  const int ad_requests = count_prefix(g, EventKind::Ad, "banner request");
  const std::size_t logs_before = g.lines(EventKind::Log).size();
  tap("GDPR_btn");
  const Lines logs = g.lines(EventKind::Log);
  // Compares just the lines added by the tap, as an exact list, so a further log line would fail.
  EXPECT_EQ(Lines(logs.begin() + static_cast<long>(logs_before), logs.end()),
            (Lines{"GDPR実行したにゃ〜", "LoadAndShowConsentForm Start!"}));
  EXPECT_FALSE(g.scene().find_with_tag("Set_menu")) << "the menu is closed";
  EXPECT_FALSE(g.gc().board().paused) << "the board is resumed";
  g.wait(0.2);
  ASSERT_TRUE(g.consent.form_showing());
  // The opposite of the first answer, so the stored "decline" proves that the reopened form
  // replaced it.
  g.consent.choose(false);
  g.wait(0.3);
  EXPECT_EQ(g.consent.stored_choice(), "decline");
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "banner request"), ad_requests) << "reopening requests no ads";
  const Lines after = g.lines(EventKind::Log);
  // The one line is from the first sequence; a status read after the reopening would make it 2.
  EXPECT_EQ(std::count(after.begin(), after.end(), "同意ステータス = Obtained"), 1) << "and reads no status";

  // The same form failure is logged as loadError on this path, where the start's sequence logs
  // consentError.
  g.consent.set_form_error(true);
  consent_of(g).load_and_show_consent_form();
  g.wait(0.1);
  EXPECT_TRUE(g.recorder.has(EventKind::Log, "error loadError = Form unavailable."));
}

}  // namespace
}  // namespace tp
