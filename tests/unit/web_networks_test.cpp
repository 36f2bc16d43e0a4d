// The browser's real ad and consent networks in front of the house ones, over a page
// that records what it is asked: the Ad Placement API's break statuses and back-off,
// the game held while an ad is up, display units filled and unfilled, scripts that fail
// or never answer, the TCF signal read as consent statuses, and the settings that name
// the networks.
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/ads/break_outcome.h"
#include "platform/ads/placement_ads.h"
#include "platform/ads/tcf_consent.h"
#include "test_world.h"

namespace tp {
namespace {

// Stands in for the browser page: it keeps what the ads ask of it and answers nothing by itself.
// The tests play the page's side by calling the `page_...` methods of `PlacementAds`.
struct RecordingAdPage : AdPage {
  // Address, client and an optional " test" joined by spaces; it stays empty as long as no script
  // was asked for.
  std::string script;
  std::vector<bool> configured;
  std::vector<int> breaks;
  // One entry for each call, so a hold and its release leave {true, false}, and an even count
  // means that the game is running.
  std::vector<bool> holds;
  bool sound = true;
  std::map<int, ScreenBox> banners;
  std::function<void(int)> on_break;  // answers inside adBreak(), as the API may
  void load_script(const std::string& address, const std::string& client, bool test) override {
    script = address + " " + client + (test ? " test" : "");
  }
  void configure(bool s) override { configured.push_back(s); }
  // The id is recorded before `on_break` runs, so a break that is answered from inside this call
  // still counts as requested.
  void request_break(int id, const std::string&) override {
    breaks.push_back(id);
    if (on_break) on_break(id);
  }
  void hold_game(bool held) override { holds.push_back(held); }
  bool game_sound() const override { return sound; }
  double now = 0;  // moved on a frame's time at every pump
  double seconds() const override { return now; }
  // Showing and placing both write the entry of the id and removing erases it, so `banners` holds
  // the latest box of the units that are on the page now.
  void show_banner(int id, const std::string&, const std::string&, bool, ScreenBox area) override {
    banners[id] = area;
  }
  void place_banner(int id, ScreenBox area) override { banners[id] = area; }
  void remove_banner(int id) override { banners.erase(id); }
};

// Settings that name a publisher, so the page network is in use. A default `WebAdSettings{}` is
// the case without one.
WebAdSettings publisher() {
  WebAdSettings w;
  w.client = "ca-pub-1234567890";
  w.script = "http://localhost:8000/adsbygoogle.js";
  w.banner_slot = "555";
  return w;
}

// One run of the web ads over the house ads, pumped frame by frame.
struct WebAdsWorld : test::TestServices {
  // Owned by `ads` through the unique_ptr that the constructor makes; this pointer only looks in.
  // It must stay declared before `ads`, because members are initialised in that order and `ads` is
  // built from it.
  RecordingAdPage* page;
  // Hides the house ads of the base, which are still reached as `TestServices::ads`. The
  // `services` that the scene is built on were bound in the base and keep the house ones.
  PlacementAds ads;
  Scene scene{services};
  SceneOverlay overlay{scene};
  explicit WebAdsWorld(WebAdSettings settings = publisher())
      : page(new RecordingAdPage), ads(events, TestServices::ads, std::unique_ptr<AdPage>(page), settings) {
    scene.set_input({}, {1920, 1080});
  }
  // The overlay and scene are declared after `ads` and so are destroyed before it. The ads are
  // told here, while both still exist.
  ~WebAdsWorld() { ads.scene_unloaded(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Time moves before the pump, so 60 frames are one second by the page's clock. Only the ads
      // are pumped; the scene itself runs no frame.
      page->now += 1.0 / 60;
      ads.pump(overlay);
    }
  }
  // Both answers of a page that works, in their order. Tests that leave this out see the time
  // before the API serves.
  void ready() {
    ads.page_script_loaded();
    ads.page_api_ready();
  }
  // The game's side: the ad it holds and how the last one ended.
  InterstitialId held = 0;
  // "closed", or "failed: " and the error. `load()` does not clear it, so it keeps the last
  // outcome until another ad ends.
  std::string ended;
  // Asks for an interstitial as the game does; the answer sets `held`.
  void load() {
    // Cleared first, so a value other than 0 afterwards can only be the answer to this load.
    held = 0;
    ads.load_interstitial("unit-1", {{"game"}}, [this](InterstitialId id, const std::string&) {
      held = id;
      // The handlers are set inside the load's answer, so they are in place before a test can show
      // the ad.
      ads.set_interstitial_handlers(id, {{}, [this] { ended = "closed"; },
                                         [this](const std::string& e) { ended = "failed: " + e; }});
    });
  }
  bool has_ad_line(std::string_view prefix) const {
    for (const auto& l : recorder.lines(EventKind::Ad))
      if (l.starts_with(prefix)) return true;
    return false;
  }
};

TEST(WebAds, WithoutAPublisherThePageLoadsNothingAndTheHouseServes) {
  WebAdsWorld w(WebAdSettings{});
  EXPECT_EQ(w.page->script, "");
  std::string ended;
  InterstitialId id = 0;
  w.ads.load_interstitial("unit-1", {}, [&id](InterstitialId ad, const std::string&) { id = ad; });
  w.frames(8);
  EXPECT_GT(id, 0);
  // Ids tell who serves an ad: the page's own start at `kOwnIds`, the house's lie below it.
  EXPECT_LT(id, PlacementAds::kOwnIds);
  EXPECT_TRUE(w.has_ad_line("interstitial loaded unit-1 house ad"));
  const BannerId banner = w.ads.create_banner("b", {640, 54}, AdPosition::Bottom);
  w.ads.load_banner(banner, {});
  w.frames(4);
  EXPECT_TRUE(w.page->banners.empty());
  EXPECT_TRUE(w.has_ad_line("banner loaded b house ad"));
}

// Takes one ad through load, show and the end of its break for each status, then loads again to
// measure how long the next ad is kept back.
TEST(WebAds, EachBreakStatusGivesItsEventAndBackOff) {
  struct Case {
    std::string_view status;
    bool shown;           // beforeAd and afterAd come, and the ad counts as closed
    double wait;          // seconds before the next ad is offered
    const char* outcome;  // what the game's handler hears
  };
  const Case cases[] = {
      {"viewed", true, 0, "closed"},
      {"dismissed", true, 0, "closed"},
      {"notReady", false, 5, "failed: notReady (the ad placement API is not ready)"},
      {"noAdPreloaded", false, 5, "failed: noAdPreloaded (no ad was preloaded)"},
      {"other", false, 5, "failed: other (no ad was shown)"},
      {"timeout", false, 10, "failed: timeout (the ad placement API timed out)"},
      {"error", false, 10, "failed: error (an error in the ad break)"},
      {"frequencyCapped", false, 60, "failed: frequencyCapped (the frequency cap applies)"},
      {"ignored", false, 5, "failed: ignored (no ad was shown)"},  // one the API may add later
  };
  // Keeps the table complete: a status added to `kBreakStatuses` without a row here fails the
  // test.
  for (std::string_view documented : kBreakStatuses)
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.status == documented; }))
        << documented;
  // A new world for each row, so no back-off carries over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status));
    WebAdsWorld w;
    EXPECT_EQ(w.page->script, "http://localhost:8000/adsbygoogle.js ca-pub-1234567890");
    w.load();
    w.frames(3);
    EXPECT_EQ(w.held, 0) << "no ad is offered before the API is ready";
    w.ready();
    w.frames(1);
    ASSERT_GE(w.held, PlacementAds::kOwnIds);
    ASSERT_TRUE(w.ads.can_show(w.held));
    w.ads.show(w.held);
    // The break is requested under the interstitial's own id, which is how the page's later
    // answers find their ad.
    ASSERT_EQ(w.page->breaks, std::vector<int>{w.held});
    // For the other statuses neither callback comes, so `holds` stays empty and the even count
    // checked below is 0.
    if (c.shown) {
      w.ads.page_before_ad(w.held);
      // At once, inside beforeAd: the API shows its ad as soon as it returns.
      EXPECT_EQ(w.page->holds, std::vector<bool>{true});
      EXPECT_TRUE(w.has_ad_line("interstitial opened unit-1"));
      w.ads.page_after_ad(w.held);
      EXPECT_EQ(w.page->holds, (std::vector<bool>{true, false}));
    }
    w.ads.page_break_done(w.held, std::string(c.status));
    EXPECT_FALSE(w.page->holds.size() % 2) << "the game is let go whatever the status";
    // `page_break_done` only notes the outcome; the handler runs from the next pump, not inside
    // the page's call.
    EXPECT_EQ(w.ended, "") << "the game hears it in a later frame";
    w.frames(1);
    EXPECT_EQ(w.ended, c.outcome);
    // One frame has passed since the break ended, so a wait of 5 s reads about 4.98; the tolerance
    // covers that.
    EXPECT_NEAR(w.ads.wait_seconds(), c.wait, 0.05);
    // The game asks for the next one at once: it comes only after the wait.
    w.load();
    // Stops just short of the wait. For 5 s these are 298 frames, 299 with the one above, or about
    // 4.98 s; the three frames further down cross the limit. With no wait the count is -2 and the
    // loop runs nothing.
    w.frames(static_cast<int>(c.wait * 60) - 2);
    if (c.wait > 0) {
      EXPECT_EQ(w.held, 0);
    }
    w.frames(3);
    EXPECT_GE(w.held, PlacementAds::kOwnIds);
  }
}

TEST(WebAds, TheSameFailureWaitsTwiceAsLongEachTimeAndAnAdSeenEndsTheBackOff) {
  WebAdsWorld w;
  w.ready();
  // The steps share one world and their order matters. Timeouts double from 10 to 40, a different
  // failure starts at its own 5, and the viewed ad brings the next notReady back to 5 instead of
  // 20. The frequency cap stays at 60 when repeated.
  const std::pair<const char*, double> steps[] = {
      {"timeout", 10}, {"timeout", 20}, {"timeout", 40}, {"notReady", 5}, {"notReady", 10},
      {"viewed", 0},   {"notReady", 5}, {"frequencyCapped", 60}, {"frequencyCapped", 60},
  };
  for (const auto& [status, wait] : steps) {
    SCOPED_TRACE(status);
    w.load();
    // 121 seconds, more than the longest wait in the table, so the next ad is offered whatever the
    // step before cost.
    w.frames(121 * 60);
    ASSERT_NE(w.held, 0);
    w.ads.show(w.held);
    w.ads.page_break_done(w.held, status);
    EXPECT_NEAR(w.ads.wait_seconds(), wait, 0.05);
    w.frames(1);
  }
  EXPECT_TRUE(w.has_ad_line(
      "interstitial failed to open unit-1: frequencyCapped (the frequency cap applies); the next ad in 60 s"));
}

TEST(WebAds, OneAdAtATimeAndABreakThatNeverBeginsTimesOut) {
  WebAdsWorld w;
  w.ready();
  w.load();
  w.frames(1);
  const InterstitialId first = w.held;
  InterstitialId second = 0;
  w.ads.load_interstitial("unit-2", {}, [&second](InterstitialId id, const std::string&) { second = id; });
  InterstitialId house = 0;
  // `w.ads` names the web ads, so the house ads are reached through a reference to the base.
  test::TestServices& s = w;
  s.ads.load_interstitial("house", {}, [&house](InterstitialId id, const std::string&) { house = id; });
  w.frames(8);
  ASSERT_TRUE(first && second && house);
  w.ads.show(first);
  EXPECT_FALSE(w.ads.can_show(second));
  EXPECT_FALSE(w.ads.can_show(house)) << "no house ad over a break either";
  // Showing over an open break asks the page for nothing and does not use the ad up: `second` can
  // still be shown once the first has timed out.
  w.ads.show(second);
  EXPECT_EQ(w.page->breaks.size(), 1u);
  // The API never answers this break: it counts as timed out, and the game goes on.
  w.frames(static_cast<int>(PlacementAds::kBreakSeconds * 60) + 2);
  EXPECT_EQ(w.ended, "failed: timeout (the ad placement API timed out)");
  EXPECT_TRUE(w.ads.can_show(second));
  // An ad that began but whose afterAd never comes: adBreakDone lets the game go.
  w.ads.show(second);
  w.ads.page_before_ad(second);
  w.ads.page_break_done(second, "viewed");
  // No `page_after_ad` was called, so the release recorded here comes from `page_break_done`.
  EXPECT_EQ(w.page->holds, (std::vector<bool>{true, false}));
  // Answers inside adBreak() itself, as the API gives notReady at once.
  w.load();
  // Six seconds are less than the ten that the timeout above costs, so an ad offered by now also
  // shows that the viewed one ended that back-off.
  w.frames(6 * 60);
  ASSERT_NE(w.held, 0);
  // The answer arrives while `show()` is still running, so the break must already be known to the
  // ads when they call the page.
  w.page->on_break = [&w](int id) { w.ads.page_break_done(id, "notReady"); };
  w.ads.show(w.held);
  w.frames(1);
  EXPECT_EQ(w.ended, "failed: notReady (the ad placement API is not ready)");
}

// A reported failure and a silence longer than `kScriptSeconds` must end alike: what was waiting
// moves to the house, and the page is not used again.
TEST(WebAds, AScriptThatFailsOrNeverAnswersHandsEverythingToTheHouse) {
  for (bool answers_failure : {true, false}) {
    SCOPED_TRACE(answers_failure ? "blocked" : "never answers");
    WebAdsWorld w;
    // Asked before the script has answered, so this load and the banner below are both still
    // pending when the script is given up.
    w.load();
    const BannerId banner = w.ads.create_banner("b", {640, 54}, AdPosition::Bottom);
    bool banner_loaded = false;
    w.ads.set_banner_handlers(banner, {[&] { banner_loaded = true; }, {}});
    w.ads.load_banner(banner, {});
    // The display unit is placed without waiting for `ready()`, so giving up the script also has
    // to take it off the page again.
    EXPECT_EQ(w.page->banners.size(), 1u);
    if (answers_failure)
      w.ads.page_script_failed("the ad script did not load");
    else
      w.frames(static_cast<int>(PlacementAds::kScriptSeconds * 60) + 2);
    EXPECT_FALSE(w.ads.api_serves());
    // Two requests were waiting, but the failure is logged once, not once for each.
    EXPECT_EQ(w.recorder.lines(EventKind::Log).size(), 1u) << "one log line";
    w.frames(8);
    EXPECT_GT(w.held, 0);
    EXPECT_LT(w.held, PlacementAds::kOwnIds) << "the waiting load is the house's now";
    EXPECT_TRUE(banner_loaded);
    EXPECT_TRUE(w.page->banners.empty());
    EXPECT_TRUE(w.has_ad_line("banner loaded b house ad"));
    // Late answers of the page change nothing.
    w.ads.page_api_ready();
    w.load();
    w.frames(8);
    EXPECT_LT(w.held, PlacementAds::kOwnIds);
  }
}

TEST(WebAds, AnAdLoadedBeforeTheScriptWentAwayFailsToOpenAndTheNextIsTheHouses) {
  WebAdsWorld w;
  w.ready();
  w.load();
  w.frames(1);
  ASSERT_GE(w.held, PlacementAds::kOwnIds);
  w.ads.page_script_failed("gone");
  // An ad already handed out still counts as showable; the game learns of the loss through the
  // ad's failure handler, a frame after `show()`.
  ASSERT_TRUE(w.ads.can_show(w.held));
  w.ads.show(w.held);
  EXPECT_TRUE(w.page->breaks.empty());
  w.frames(1);
  EXPECT_EQ(w.ended, "failed: the ad placement API does not serve");
}

TEST(WebAds, TheAdsSoundFollowsTheGames) {
  WebAdsWorld w;
  // The first entry comes from construction, before any frame. After that a pump configures the
  // page only when the sound has changed, so five frames add just two entries.
  EXPECT_EQ(w.page->configured, std::vector<bool>{true});
  w.frames(2);
  w.page->sound = false;
  w.frames(2);
  w.page->sound = true;
  w.frames(1);
  EXPECT_EQ(w.page->configured, (std::vector<bool>{true, false, true}));
}

TEST(WebBanner, AFilledUnitStandsInTheBannersPlaceAndAnUnfilledOneGivesItToTheHouse) {
  for (const char* status : {"filled", "unfilled"}) {
    SCOPED_TRACE(status);
    WebAdsWorld w;
    w.ready();
    const BannerId banner = w.ads.create_banner("b", {640, 54}, AdPosition::Bottom);
    int loaded = 0;
    w.ads.set_banner_handlers(banner, {[&] { ++loaded; }, {}});
    w.ads.load_banner(banner, {});
    w.frames(1);
    // The page knows the unit by the banner's own id.
    ASSERT_EQ(w.page->banners.count(banner), 1u);
    // The house banner's place: the bottom middle, 3 reference pixels a dp.
    EXPECT_EQ(w.page->banners[banner], (ScreenBox{{960, 81}, {1920, 162}}));
    // At 1280x720 everything is two thirds of the reference: the height of 162 becomes 108 and the
    // middle at 81 becomes 54. One pump is enough to move the unit.
    w.scene.set_input({}, {1280, 720});
    w.frames(1);
    EXPECT_EQ(w.page->banners[banner], (ScreenBox{{640, 54}, {1280, 108}})) << "it follows the screen";
    w.ads.page_banner_status(banner, status);
    w.frames(5);
    // The game hears of one load in both cases, whether the unit was filled or the house banner
    // took over.
    EXPECT_EQ(loaded, 1);
    const bool filled = std::string_view(status) == "filled";
    EXPECT_EQ(w.page->banners.count(banner), filled ? 1u : 0u);
    EXPECT_EQ(static_cast<bool>(w.scene.find("AdBanner")), !filled) << "the house banner is drawn only unfilled";
    w.ads.destroy_banner(banner);
    // Destroying takes the unit off the page at once, without waiting for a pump.
    EXPECT_TRUE(w.page->banners.empty());
    w.frames(1);
  }
}

TEST(WebBanner, AUnitThatNeverAnswersGivesItsPlaceToTheHouse) {
  WebAdsWorld w;
  w.ready();
  const BannerId banner = w.ads.create_banner("b", {640, 54}, AdPosition::Bottom);
  w.ads.load_banner(banner, {});
  // The few frames past the limit leave the house banner time to load and appear in the scene.
  w.frames(static_cast<int>(PlacementAds::kBannerSeconds * 60) + 5);
  EXPECT_TRUE(w.page->banners.empty());
  EXPECT_TRUE(w.has_ad_line("banner display unit did not answer b: the house banner stands in"));
  EXPECT_TRUE(w.scene.find("AdBanner"));
}

TEST(Tcf, TheSignalReadAsTheGamesConsentStatus) {
  using Step = TcfReading::Step;
  struct Case {
    const char* name;
    // In order: success, the platform's state, whether the GDPR applies, the event, and purpose 1.
    // The two optionals are empty where the platform gave no value.
    TcfSignal signal;
    // How far the reading got, the status the game sees, and whether ads may be requested.
    TcfReading reading;
  };
  // Failure outranks everything else in a signal, and where the GDPR does not apply the event no
  // longer matters. Within the EEA a missing purpose 1 counts as refused. If the platform cannot
  // say whether the GDPR applies, ads stay off even with purpose 1 given.
  const Case cases[] = {
      {"outside the EEA", {true, "loaded", false, "tcloaded", std::nullopt},
       {Step::Settled, ConsentStatus::NotRequired, true}},
      {"outside the EEA, form event", {true, "loaded", false, "cmpuishown", std::nullopt},
       {Step::Settled, ConsentStatus::NotRequired, true}},
      {"EEA, form up", {true, "loaded", true, "cmpuishown", std::nullopt},
       {Step::Asking, ConsentStatus::Required, false}},
      {"EEA, answered with purpose 1", {true, "loaded", true, "useractioncomplete", true},
       {Step::Settled, ConsentStatus::Obtained, true}},
      {"EEA, answered without purpose 1", {true, "loaded", true, "useractioncomplete", false},
       {Step::Settled, ConsentStatus::Obtained, false}},
      {"EEA, stored answer with purpose 1", {true, "loaded", true, "tcloaded", true},
       {Step::Settled, ConsentStatus::Obtained, true}},
      {"EEA, stored answer, purpose 1 not given", {true, "loaded", true, "tcloaded", std::nullopt},
       {Step::Settled, ConsentStatus::Obtained, false}},
      {"the platform does not know", {true, "loaded", std::nullopt, "tcloaded", true},
       {Step::Settled, ConsentStatus::Unknown, false}},
      {"still loading", {true, "loading", true, "", std::nullopt}, {Step::Waiting, ConsentStatus::Unknown, false}},
      {"no success", {false, "loaded", false, "tcloaded", true}, {Step::Broken, ConsentStatus::Unknown, false}},
      {"platform error", {true, "error", true, "tcloaded", true}, {Step::Broken, ConsentStatus::Unknown, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_tcf(c.signal), c.reading) << c.name;
}

// Records which platform was loaded and which commands were sent to reopen its form; the tests
// supply the answers.
struct RecordingConsentPage : ConsentPage {
  std::string platform;
  std::vector<std::string> reopened;
  void load_platform(const std::string& address) override { platform = address; }
  void reopen(const std::string& command) override { reopened.push_back(command); }
};

struct WebConsentWorld : test::TestServices {
  // Owned by `consent` and declared before it, for the same reasons as the page of `WebAdsWorld`.
  RecordingConsentPage* page;
  // Hides the house consent of the base, which the tests reach as `TestServices::consent`.
  TcfConsent consent;
  Scene scene{services};
  SceneOverlay overlay{scene};
  // `reopen` is the command that opens the platform's form again; an empty one means that it
  // offers no way to.
  explicit WebConsentWorld(std::string reopen = "displayConsentUi")
      : page(new RecordingConsentPage),
        consent(events, TestServices::consent, std::unique_ptr<ConsentPage>(page),
                WebConsentSettings{"http://localhost:8000/cmp.js", std::move(reopen)}) {}
  ~WebConsentWorld() { consent.scene_unloaded(); }
  // No clock is moved here: the wait for the platform is counted in pumps, against
  // `kPlatformFrames`.
  void frames(int n) {
    for (int i = 0; i < n; ++i) consent.pump(overlay);
  }
  // A signal of a platform that has loaded and succeeded; only the parts that differ between the
  // tests are passed.
  void signal(std::optional<bool> gdpr, const char* event, std::optional<bool> purpose1) {
    consent.page_tc_data({true, "loaded", gdpr, event, purpose1});
  }
};

TEST(WebConsent, TheConsentSequenceInAndOutOfTheEea) {
  struct Case {
    const char* name;
    std::function<void(WebConsentWorld&)> platform;  // what the platform says after the update is asked
    bool form;                                        // the update finds the form up
    std::function<void(WebConsentWorld&)> answer;     // the player's answer on it
    ConsentStatus status;
    bool ads;
  };
  const Case cases[] = {
      {"outside the EEA", [](WebConsentWorld& w) { w.signal(false, "tcloaded", std::nullopt); }, false, {},
       ConsentStatus::NotRequired, true},
      {"EEA, answered before", [](WebConsentWorld& w) { w.signal(true, "tcloaded", true); }, false, {},
       ConsentStatus::Obtained, true},
      {"EEA, consents", [](WebConsentWorld& w) { w.signal(true, "cmpuishown", std::nullopt); }, true,
       [](WebConsentWorld& w) { w.signal(true, "useractioncomplete", true); }, ConsentStatus::Obtained, true},
      {"EEA, refuses purpose 1", [](WebConsentWorld& w) { w.signal(true, "cmpuishown", std::nullopt); }, true,
       [](WebConsentWorld& w) { w.signal(true, "useractioncomplete", false); }, ConsentStatus::Obtained, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebConsentWorld w;
    EXPECT_EQ(w.page->platform, "http://localhost:8000/cmp.js");
    // Callbacks report success with an empty string, so this start value tells "not called" from
    // "called without an error".
    std::string updated = "none yet";
    w.consent.request_info_update({}, [&](const std::string& e) { updated = e; });
    w.frames(3);
    EXPECT_EQ(updated, "none yet") << "the update waits for the platform";
    c.platform(w);
    w.frames(1);
    EXPECT_EQ(updated, "");
    // While the form is up the status is Required, whatever the answer will make of it.
    EXPECT_EQ(w.consent.status(), c.form ? ConsentStatus::Required : c.status);
    std::string formed = "none yet";
    // Without a form to wait for, the callback comes within the next frames; with one it is held
    // back until the player's answer.
    w.consent.load_and_show_form_if_required([&](const std::string& e) { formed = e; });
    w.frames(3);
    if (c.form) {
      EXPECT_EQ(formed, "none yet") << "the platform's form is up";
      EXPECT_FALSE(w.consent.can_request_ads());
      c.answer(w);
      w.frames(1);
    }
    EXPECT_EQ(formed, "");
    EXPECT_EQ(w.consent.status(), c.status);
    EXPECT_EQ(w.consent.can_request_ads(), c.ads);
    EXPECT_FALSE(w.TestServices::consent.form_showing()) << "the house form never showed";
  }
}

TEST(WebConsent, APlatformThatFailsOrNeverAnswersLeavesThePlayerToTheHouseForm) {
  for (bool answers_failure : {true, false}) {
    SCOPED_TRACE(answers_failure ? "blocked" : "never answers");
    WebConsentWorld w;
    // The house network must have a form to show, or its taking over could not be told from a
    // platform that simply asked nothing.
    w.TestServices::consent.set_region(ConsentRegion::Eea);
    std::string updated = "none yet";
    w.consent.request_info_update({}, [&](const std::string& e) { updated = e; });
    if (answers_failure)
      w.consent.page_failed("the consent platform's script did not load");
    else
      w.frames(TcfConsent::kPlatformFrames + 1);
    EXPECT_FALSE(w.consent.platform_serves());
    EXPECT_EQ(w.recorder.lines(EventKind::Log).size(), 1u) << "one log line";
    w.frames(3);
    EXPECT_EQ(updated, "");
    EXPECT_EQ(w.consent.status(), ConsentStatus::Required) << "the house network's answer";
    w.consent.load_and_show_form_if_required({});
    w.frames(3);
    EXPECT_TRUE(w.TestServices::consent.form_showing());
    EXPECT_TRUE(w.scene.find("ConsentForm"));
    // A platform that wakes up late is not listened to.
    w.signal(true, "useractioncomplete", true);
    // The late signal would have read as Obtained, so an unchanged Required shows that it was
    // dropped.
    EXPECT_EQ(w.consent.status(), ConsentStatus::Required);
  }
}

TEST(WebConsent, TheSettingsEntryReopensThePlatformsFormWhereItOffersAWay) {
  for (const char* command : {"displayConsentUi", ""}) {
    SCOPED_TRACE(command);
    WebConsentWorld w(command);
    w.consent.request_info_update({}, {});
    // Purpose 1 is refused at first, so that ads being allowed at the end can only come from the
    // second answer.
    w.signal(true, "tcloaded", false);
    w.frames(2);
    ConsentFormId form = 0;
    std::string load_error = "none yet", dismissed = "none yet";
    w.consent.load_form([&](ConsentFormId f, const std::string& e) {
      form = f;
      load_error = e;
    });
    w.frames(1);
    // Without a command the load itself fails, with form id 0 and an error, so there is nothing to
    // show and the rest is skipped.
    if (!*command) {
      EXPECT_EQ(form, 0);
      EXPECT_EQ(load_error, "This consent platform offers no way to open its form again.");
      continue;
    }
    ASSERT_EQ(load_error, "");
    w.consent.show_form(form, [&](const std::string& e) { dismissed = e; });
    // Checked before any pump: `show_form` passes the command to the page at once.
    EXPECT_EQ(w.page->reopened, std::vector<std::string>{"displayConsentUi"});
    w.frames(2);
    EXPECT_EQ(dismissed, "none yet");
    // This says only that the form opened; the player's answer comes as a signal of its own, and
    // the dismissal is expected after both.
    w.consent.page_reopened(true);
    w.signal(true, "useractioncomplete", true);
    w.frames(1);
    EXPECT_EQ(dismissed, "");
    EXPECT_TRUE(w.consent.can_request_ads()) << "the new answer counts for later requests";
    // A platform that refuses to open it: the dismissal carries the error.
    w.consent.show_form(form, [&](const std::string& e) { dismissed = e; });
    w.consent.page_reopened(false);
    w.frames(1);
    EXPECT_EQ(dismissed, "The consent platform did not open its form.");
  }
}

TEST(WebNetworkSettings, IdsAndAddressesOfTheWrongFormAreRefusedByName) {
  struct Case {
    const char* key;
    std::string value;
    bool good;
  };
  const Case cases[] = {
      {"web_ads_client", "", true},
      {"web_ads_client", "ca-pub-1234567890123456", true},
      {"web_ads_client", "ca-app-pub-1234", false},
      {"web_ads_client", "ca-pub-12x4", false},
      {"web_banner_slot", "1234567890", true},
      {"web_banner_slot", "12 34", false},
      {"web_ads_script", "https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js", true},
      {"web_ads_script", "http://localhost:8080/standins/adsbygoogle.js", true},
      {"web_ads_script", "http://127.0.0.1:8080/a.js", true},
      {"web_ads_script", "http://ads.example.com/a.js", false},
      {"web_ads_script", "javascript:alert(1)", false},
      {"web_ads_script", "https://ads.example.com/a.js\"><script>", false},
      {"web_consent_script", "https://cmp.example.com/tcf.js", true},
      {"web_consent_script", "//cmp.example.com/tcf.js", false},
      {"web_consent_reopen", "displayConsentUi", true},
      {"web_consent_reopen", "a(b)", false},
  };
  for (const Case& c : cases) {
    Settings s;
    s.set(c.key, c.value);
    // Every other row gets a well-formed client, so a refusal can only be due to the key under
    // test. The client's own rows keep their value.
    s.set("web_ads_client", c.key == std::string_view("web_ads_client") ? c.value : "ca-pub-1");
    // Both readers run for each row, since a key belongs to either the ads or the consent
    // settings.
    auto read = [&] {
      web_ad_settings(s);
      web_consent_settings(s);
    };
    if (c.good) {
      EXPECT_NO_THROW(read()) << c.key << "=" << c.value;
    } else {
      try {
        read();
        // Reached only when nothing was thrown, so a bad value that is accepted fails the test.
        ADD_FAILURE() << c.key << "=" << c.value << " was taken";
      } catch (const SettingsError& e) {
        // The message must contain the key, so that whoever wrote the settings can tell which one
        // to correct.
        EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
      }
    }
  }
  EXPECT_FALSE(web_ad_settings(Settings{}).interstitials()) << "no publisher, no network";
}

}  // namespace
}  // namespace tp
