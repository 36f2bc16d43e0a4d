// The banner and the interstitial on the real main scene over the house ads network:
// start, size and place, focus, test mode, retries, the interstitial's showing cycle and
// the taps it takes, the keywords by device language, and networks that never answer
// or answer twice.
#include <algorithm>
#include <gtest/gtest.h>

#include "ads/ad_banner.h"
#include "ads/ad_interstitial.h"
#include "menu_fixture.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/view.h"
#include "puzzle_fixture.h"

namespace tp {
namespace {

using test::PuzzleGame;

// Plays the whole main scene frame by frame and judges its ads by three kinds of evidence: the
// recorded event log, the objects standing in the scene, and the ads service's own count of live
// ads. A typical test builds the game unstarted, sets switches, language or fill, and only then
// calls start(), because starting already sends the first requests. Waiting lets answers and retry
// pauses run out, and clearing the recorder limits later counts to what follows. The last part
// puts a faulty wrapper around the same ads service and builds the engine by hand, so that the
// game meets the faults while the test still reads the real counts beneath.
int count_prefix(const PuzzleGame& g, EventKind kind, std::string_view prefix) {
  int n = 0;
  for (const auto& e : g.recorder.events) n += e.kind == kind && e.text.starts_with(prefix);
  return n;
}
// Reads the timed log instead of the plain one, so a test can subtract neighbouring entries and
// get the pause between two requests.
std::vector<double> times_with_prefix(const PuzzleGame& g, std::string_view prefix) {
  std::vector<double> out;
  for (const auto& t : g.timed)
    if (t.event.kind == EventKind::Ad && t.event.text.starts_with(prefix)) out.push_back(t.time);
  return out;
}
// Objects already marked as removed are left out, so a banner on its way out does not count as a
// second one beside its replacement.
int objects_named(Scene& scene, std::string_view name) {
  int n = 0;
  scene.for_each_object([&](GameObject& o) { n += !o.removed() && o.name() == name; });
  return n;
}

TEST(Banner, AdaptiveHeightKeepsWithinItsLimits) {
  struct Case {
    float width_dp, height_dp;
    int height;
  };
  // The limits show in the numbers: 15 % of 360 is 54 and stands as it is, 15 % of 800 is 120 and
  // is cut to 90, and 15 % of 731 would be about 110, but the width holds it at 64.
  const Case cases[] = {
      {640, 360, 54},   // a phone held sideways: 15 % of the height
      {320, 568, 50},   // a narrow phone upright: never under 50
      {411, 731, 64},   // a wide phone upright: by the width
      {1280, 800, 90},  // a tablet: never over 90
  };
  for (const Case& c : cases) EXPECT_EQ(HouseAds::adaptive_height(c.width_dp, c.height_dp), c.height) << c.width_dp;
}

TEST(Banner, StandsAtTheBottomAtTheFullWidthAndCoversNoCar) {
  for (ScreenSize screen : {ScreenSize{1920, 1080}, ScreenSize{1280, 720}}) {
    PuzzleGame g(false);
    g.screen = screen;
    g.start();
    g.wait(0.3);
    EXPECT_EQ(g.ads.anchored_adaptive_banner_size(), (AdSize{640, 54}));
    ASSERT_EQ(objects_named(g.scene(), "AdBanner"), 1);
    const GameObject& banner = *g.scene().find("AdBanner");
    const Vec2 at = screen_position(g.scene(), banner);
    // Turns canvas units into pixels. At 1280x720 the factor is 2/3, so a banner 1920 units wide
    // measures 1280 pixels.
    const float factor = screen.height / 1080;
    const Vec2 size = banner.get<Image>()->size * factor;
    EXPECT_NEAR(at.y - size.y / 2, 0, 0.01f) << "on the bottom edge";
    EXPECT_NEAR(size.x, screen.width, 0.01f) << "at the full width";
    float lowest_car = 1e9f;
    for (ObjectRef car : g.gc().pieces) {
      const Bounds2D b = bounds_of(*car->get<BoxCollider2D>());
      // Screen y grows upwards from the bottom edge, so the lower edge of a car is its centre less
      // its extent. Only y is read from the converted point, so the x of 0 has no effect.
      lowest_car = std::min(lowest_car, g.to_screen({0, b.center.y - b.extents.y}).y);
    }
    EXPECT_LT(at.y + size.y / 2, lowest_car) << "the banner's top stays under the lowest car";
    EXPECT_TRUE(g.scene().find("AdBadge")) << "marked as an ad";
  }
}

// The banner lies over the bottom of the screen, pop-ups included: every control of every
// pop-up keeps its whole hit area above the banner's top, so none is half hidden under it.
TEST(Banner, EveryPopUpKeepsItsControlsAboveTheBanner) {
  // The taps are made in order, each followed by a second of play. The root is an object's name,
  // or a tag if it starts with '#'.
  struct Case {
    const char* lang;
    std::vector<const char*> taps;  // from the open board
    const char* root;
  };
  const Case cases[] = {
      {"ja", {"howto_btn"}, "howto_j"},
      {"en", {"howto_btn"}, "howto_e"},
      {"en", {"SET_btn"}, "SET_menu_panel"},
      {"en", {"SET_btn", "SET_menu_reset_btn"}, "reset_pop_e"},
      {"ja", {"SET_btn", "Review_btn"}, "#review"},
      {"en", {}, "Kanstopopup"},
  };
  for (const Case& c : cases) {
    test::MenuGame g(c.lang);
    g.wait(0.5);
    ASSERT_TRUE(g.scene().find("AdBanner"));
    const GameObject& banner = *g.scene().find("AdBanner");
    // Sizes are taken as pixels here and for the controls below, without a canvas factor. The
    // comparison therefore needs a screen on which one canvas unit is one pixel.
    const float banner_top = screen_position(g.scene(), banner).y + banner.get<Image>()->size.y / 2;
    // This pop-up has no taps that lead to it, so it is created directly from the puzzle's own
    // prefab, under the pop-up canvas.
    if (std::string(c.root) == "Kanstopopup") g.scene().instantiate(g.gc().Kanstopopup, g.gc().canvas_PopUp);
    for (const char* name : c.taps) {
      ASSERT_TRUE(g.tap(name)) << name;
      g.wait(1);
    }
    ObjectRef root = c.root[0] == '#' ? g.scene().find_with_tag(c.root + 1) : g.scene().find(c.root);
    ASSERT_TRUE(root) << c.root;
    int controls = 0;
    // Walks the pop-up's tree with a stack. Children are pushed before the object itself is
    // judged, so a control below a plain, inactive or skipped object is still visited.
    std::vector<ObjectRef> todo{root};
    while (!todo.empty()) {
      ObjectRef o = todo.back();
      todo.pop_back();
      for (ObjectRef child : o->children()) todo.push_back(child);
      const Button* b = o->get<Button>();
      // The dim layer that keeps taps off what lies beneath covers the screen on purpose.
      if (!b || !o->active_in_hierarchy() || o->name() == "Backdrop") continue;
      ++controls;
      // The position is the control's middle, so half its height comes off, scaled by the object's
      // world scale to get the area as it stands on the screen.
      const float bottom = screen_position(g.scene(), *o).y - b->size.y * o->world_scale().y / 2;
      EXPECT_GE(bottom, banner_top) << c.root << " " << o->name();
    }
    // Without this, a pop-up in which the walk found no control would pass with nothing checked.
    EXPECT_GT(controls, 0) << c.root;
  }
}

TEST(Banner, SwitchedOffAtStartComesWithTheFirstReturnToTheForeground) {
  PuzzleGame g(false);
  g.settings.set("ad_banner_off", true);
  g.start();
  g.wait(0.3);
  EXPECT_TRUE(g.recorder.has(EventKind::Log, "********************* 注意　広告バナー非表示"));
  EXPECT_EQ(g.ads.live_banners(), 1) << "consent, once ads are allowed, requests its own";
  // From here on, the counts cover only what the focus changes cause, not the request that
  // followed consent.
  g.recorder.clear();
  g.device.set_focus(false);
  g.wait(0.1);
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "banner request"), 0) << "losing focus requests nothing";
  g.device.set_focus(true);
  // A tenth of a second is six frames and the network answers in three, so both the request and
  // its load fall within this wait.
  g.wait(0.1);
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "banner request"), 1);
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "banner loaded"), 1);
}

TEST(Banner, SwitchedOffWithoutConsentGatheringShowsNothingUntilTheForeground) {
  PuzzleGame g(false);
  g.settings.set("ad_banner_off", true);
  // With consent gathering off as well, neither of the two triggers at the start remains: no
  // request and no initialisation may appear before the focus returns.
  g.settings.set("gdpr_Off", true);
  g.start();
  g.wait(0.5);
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "banner request"), 0);
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "initialize"), 0);
  EXPECT_FALSE(g.scene().find("AdBanner"));
  // Both changes come without a frame between them, and the return must still be noticed.
  g.device.set_focus(false);
  g.device.set_focus(true);
  g.wait(0.1);
  EXPECT_TRUE(g.scene().find("AdBanner"));
}

TEST(Banner, TestModeTakesTheTestUnitEveryTimeAndPlacesTheNoticeOnce) {
  PuzzleGame g(false);
  g.settings.set("ad_test_on", true);
  // Every request fails, so retries join the requests made by the start, by consent and by each
  // return of the focus.
  g.ads.set_fill(false);
  g.start();
  for (int i = 0; i < 5; ++i) {
    g.device.set_focus(false);
    g.device.set_focus(true);
    g.wait(1.1);
  }
  const int requests = count_prefix(g, EventKind::Ad, "banner request ");
  // The start, consent and five focus returns make 1 + 1 + 5 = 7, and retries can only add to
  // that.
  EXPECT_GE(requests, 7) << "start, consent, focus and retries";
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "banner request unit-banner-test "), requests);
  EXPECT_EQ(objects_named(g.scene(), "testmode_popup"), 1);
  // The space at the end of the prefix matters: without it, a longer unit name with the same
  // beginning would be counted as the production unit.
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "interstitial request unit-interstitial "),
            count_prefix(g, EventKind::Ad, "interstitial request "))
      << "the interstitial keeps its production unit";
}

TEST(Banner, FailuresAndFocusStormsNeverLeaveTwoBanners) {
  PuzzleGame g(false);
  g.ads.set_fill(false);
  g.start();
  for (int frame = 0; frame < 120; ++frame) {
    // The focus flips every three frames, as long as the network takes to answer, so new requests
    // keep meeting answers still on their way. It comes on at frames 0, 6, 12 and goes off at 3,
    // 9, 15.
    if (frame % 3 == 0) g.device.set_focus(frame % 6 == 0);
    // The first half of the storm sees failures and the second half loads, so both paths are
    // crossed with focus changes.
    if (frame == 60) g.ads.set_fill(true);
    g.frame();
    ASSERT_LE(g.ads.live_banners(), 1) << frame;
    ASSERT_LE(objects_named(g.scene(), "AdBanner"), 1) << frame;
  }
  // The last flip, at frame 117, left the focus off, so it is given back before the final state is
  // judged.
  g.device.set_focus(true);
  g.wait(0.2);
  EXPECT_EQ(objects_named(g.scene(), "AdBanner"), 1);
  EXPECT_EQ(g.solve() > 0, true);
  EXPECT_TRUE(g.gc().board().clearing) << "the board played through it all";
}

TEST(Banner, AFailedBannerIsAskedAgainAfterADoublingPauseResetByALoad) {
  PuzzleGame g(false);
  g.settings.set("gdpr_Off", true);  // only the start's request, no second one
  g.ads.set_fill(false);
  g.start();
  // Each answer takes 0.05 s and the pause starts after it, so requests fall at about 0, 1.05,
  // 3.1, 7.15 and 15.2 s. The next would come at about 31.25 s, well outside this wait.
  g.wait(16);
  const auto requests = times_with_prefix(g, "banner request");
  ASSERT_EQ(requests.size(), 5u) << "at 0 and after 1, 2, 4 and 8 s";
  const double answer = 3.0 / 60;  // the network answers in 3 frames
  for (std::size_t i = 1; i < requests.size(); ++i)
    EXPECT_NEAR(requests[i] - requests[i - 1], answer + (1 << (i - 1)), 1.5 / 60) << i;
  g.ads.set_fill(true);
  // Runs to about 33 s, past the sixth request at 31.25 s, which now loads and so resets the
  // pause.
  g.wait(17);
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "banner loaded"), 1);
  g.ads.set_fill(false);
  g.device.set_focus(false);
  g.device.set_focus(true);
  g.wait(1.2);
  const auto after = times_with_prefix(g, "banner request");
  // Five failures, the sixth request that loaded, the seventh from the focus, and the eighth as
  // its retry. Without the reset, the retry would come far later than the 1.2 s waited.
  ASSERT_EQ(after.size(), 8u);
  EXPECT_NEAR(after[7] - after[6], answer + 1, 1.5 / 60) << "a load brings the pause back to 1 s";
}

TEST(Interstitial, ShowsOnlyAHeldAdAndLoadsTheNextAfterEachShowing) {
  PuzzleGame g(false);
  // Leaves only the load made at the start, so a second request cannot fill in for an ad that has
  // just been used.
  g.settings.set("gdpr_Off", true);
  g.start();
  AdInterstitial& ad = *g.engine->scene().find_component<AdInterstitial>("AdMobObject");
  const auto shows = [&] { return g.count(EventKind::Ad, PuzzleGame::kInterstitialShow); };
  ad.show_interstitial();
  EXPECT_EQ(shows(), 0) << "before the first has loaded";
  g.wait(0.2);
  ad.show_interstitial();
  EXPECT_EQ(shows(), 1);
  // Asked again at once and once more a frame later, so the refusal is tested both before and
  // after the game has run on with the ad open.
  ad.show_interstitial();
  g.frame();
  ad.show_interstitial();
  EXPECT_EQ(shows(), 1) << "one showing does not stack another";
  EXPECT_EQ(objects_named(g.scene(), "AdInterstitial"), 1);
  g.close_interstitial();
  EXPECT_EQ(g.count(EventKind::Ad, "interstitial closed unit-interstitial"), 1);
  ad.load_interstitial();
  ad.show_interstitial();
  EXPECT_EQ(shows(), 1) << "while the next is still loading";
  g.wait(0.2);
  ad.show_interstitial();
  EXPECT_EQ(shows(), 2) << "after a close, the next one shows once loaded";
  g.close_interstitial();

  g.ads.set_fill(false);
  ad.load_interstitial();
  g.wait(0.2);
  ad.show_interstitial();
  EXPECT_EQ(shows(), 2) << "after a failed load";
  // The failed load must leave nothing behind either: neither the closed ad nor one held before it
  // is still alive.
  EXPECT_EQ(g.ads.live_interstitials(), 0);
}

TEST(Interstitial, TakesEveryPressUntilItsCloseButtonAndThenLetsTheBoardPlay) {
  PuzzleGame g(false);
  g.start();
  // One drag of the car at index 7 to its home solves this board. The same drag is made under the
  // ad and again after closing it, so only the ad can explain the different results.
  g.set_places(PuzzleGame::last_two_swapped());
  g.wait(0.3);
  g.gc().adMobScript();  // the puzzle's connection to the interstitial
  g.frame();
  // Cleared after the ad has opened, so the request and load counted further down belong to the
  // close.
  g.recorder.clear();
  g.drag_car(7, g.home(7));
  EXPECT_EQ(g.places(), PuzzleGame::last_two_swapped()) << "the drag under the ad moved nothing";
  EXPECT_TRUE(g.lines(EventKind::Sound).empty());
  const ObjectRef close = g.scene().find("AdCloseButton");
  ASSERT_TRUE(close);
  g.close_interstitial();
  EXPECT_FALSE(g.scene().find("AdInterstitial"));
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "interstitial request"), 1) << "the next one loads";
  EXPECT_EQ(count_prefix(g, EventKind::Ad, "interstitial loaded"), 1);
  g.drag_car(7, g.home(7));
  EXPECT_TRUE(g.gc().board().clearing) << "the board took the solving drag";
}

TEST(Interstitial, OneThatFailsToOpenIsDroppedAndTheNextLoads) {
  PuzzleGame g(false);
  g.start();
  g.wait(0.3);
  g.ads.set_open_fails(true);
  g.recorder.clear();
  g.gc().adMobScript();  // the puzzle's connection to the interstitial
  // The full list is compared, so the order counts as well: the failed ad is destroyed before the
  // next one is requested.
  g.wait(0.2);
  EXPECT_EQ(g.lines(EventKind::Ad),
            (std::vector<std::string>{"interstitial show unit-interstitial",
                                      "interstitial failed to open unit-interstitial: The ad could not be shown.",
                                      "interstitial destroyed unit-interstitial",
                                      "interstitial request unit-interstitial keywords game, mobile games, 電車",
                                      "interstitial loaded unit-interstitial house ad 2"}));
  EXPECT_FALSE(g.scene().find("AdInterstitial"));
}

TEST(Ads, KeywordsFollowTheDeviceLanguageNotTheGamesLanguage) {
  struct Case {
    const char* device;
    bool force_english;
    const char* banner;
    const char* interstitial;
  };
  // The second row is the telling one: the game is forced into English on a Japanese device, and
  // the keywords stay Japanese. Banner and interstitial have their own columns because their last
  // word differs on other devices.
  const Case cases[] = {
      {"ja", false, "ゲーム, モバイルゲーム, 電車", "ゲーム, モバイルゲーム, 電車"},
      {"ja", true, "ゲーム, モバイルゲーム, 電車", "ゲーム, モバイルゲーム, 電車"},
      {"en", false, "game, mobile games, train", "game, mobile games, 電車"},
      {"fr", false, "game, mobile games, train", "game, mobile games, 電車"},
  };
  for (const Case& c : cases) {
    PuzzleGame g(false);
    g.device.set_language(c.device);
    g.settings.set("ForceEnglish", c.force_english);
    g.start();
    g.wait(0.3);
    // Two requests each, one from the start and one after consent, and both must carry the same
    // keywords.
    EXPECT_EQ(
        count_prefix(g, EventKind::Ad, std::string("banner request unit-banner 640x54 bottom keywords ") + c.banner), 2)
        << c.device << c.force_english;
    EXPECT_EQ(count_prefix(g, EventKind::Ad,
                           std::string("interstitial request unit-interstitial keywords ") + c.interstitial),
              2)
        << c.device << c.force_english;
  }
}

TEST(NoAdsButton, PlacedOnlyWhenAskedAndInTheGamesLanguage) {
  struct Case {
    bool sell_btn_on, force_english;
    const char* label;  // none when no button is placed
  };
  for (const Case& c : {Case{false, false, nullptr}, Case{true, false, "広告なし"}, Case{true, true, "No ads"}}) {
    PuzzleGame g(false);
    g.device.set_language("ja");
    g.settings.set("sell_btn_on", c.sell_btn_on);
    g.settings.set("ForceEnglish", c.force_english);
    g.start();
    g.frame();
    EXPECT_EQ(g.recorder.has(EventKind::Log, "有料ボタン　出す"), c.sell_btn_on);
    ObjectRef button = g.scene().find("koukokunashiBtn");
    // A null label stands for no button expected, so this one line covers both outcomes. The check
    // below is needed because the test goes on when the button is rightly absent.
    ASSERT_EQ(static_cast<bool>(button), c.label != nullptr);
    if (button) {
      EXPECT_EQ(button->parent(), g.scene().find("Canvas"));
      EXPECT_EQ(button->find_child("Label")->get<Text>()->text, c.label);
    }
  }
}

// The no-ads button stands where it hides no other control, in either language and with
// the test-mode notice up: every other control of the board's canvas is still reached at
// its middle, and no two areas overlap.
TEST(NoAdsButton, HidesNoOtherControl) {
  for (const char* language : {"ja", "en"}) {
    for (bool test_ads : {false, true}) {
      PuzzleGame g(false);
      g.device.set_language(language);
      g.settings.set("sell_btn_on", true);
      g.settings.set("ad_test_on", test_ads);
      g.start();
      g.wait(0.3);
      const ObjectRef no_ads = g.scene().find("koukokunashiBtn");
      ASSERT_TRUE(no_ads);
      const float k = canvas_factor(*canvas_of(*no_ads), g.scene().screen());
      // Gives the middle and the half size in pixels. The absolute value keeps the size positive
      // for an object mirrored by a negative scale.
      auto area = [&](const GameObject& o, Vec2 size) {
        const Vec2 c = screen_position(g.scene(), o);
        const Vec3 s = o.world_scale();
        return std::pair{c, Vec2{std::abs(size.x * s.x * k) / 2, std::abs(size.y * s.y * k) / 2}};
      };
      const auto [at, half] = area(*no_ads, no_ads->get<Button>()->size);
      int others = 0;
      g.scene().for_each_object([&](GameObject& o) {
        if (&o == no_ads.get() || !o.active_in_hierarchy() || !canvas_of(o)) return;
        const Button* b = o.get<Button>();
        // The test-mode notice is taken by its image, as it may carry no button and would
        // otherwise be passed over.
        const Image* notice = o.name() == "testmode_popup" ? o.get<Image>() : nullptr;
        if (!b && !notice) return;
        const auto [c, h] = area(o, b ? b->size : notice->size);
        // Two areas overlap when their middles are closer than the sum of the half sizes on both
        // axes. With half widths of 50 and 30, middles 80 apart only touch, which is allowed.
        EXPECT_FALSE(std::abs(c.x - at.x) < h.x + half.x && std::abs(c.y - at.y) < h.y + half.y)
            << language << (test_ads ? " test ads" : "") << ": the no-ads button overlaps " << o.name();
        // Objects whose names begin with "Ad" are still checked for overlap, but they are neither
        // probed with a press nor counted among the others.
        if (b && o.name().rfind("Ad", 0) != 0) {
          EXPECT_EQ(control_at(g.scene(), c), o.ref()) << language << ": " << o.name() << " is not reached";
          ++others;
        }
      });
      EXPECT_GE(others, 3) << "the settings, how-to and notice buttons";
    }
  }
}

// An ads network that never answers, or answers everything twice, over the house ads.
class FaultyAds final : public AdService {
 public:
  // Never swallows the answers while the inner network still does its work; Twice passes each
  // answer on two times in a row.
  enum class Mode { Never, Twice };
  FaultyAds(HouseAds& inner, Mode mode) : inner_(inner), mode_(mode) {}

  // An empty handler stays empty, so the inner network still sees it as not set. The arguments are
  // passed on without being moved, because the first call would otherwise leave nothing for the
  // second.
  template <typename... A>
  std::function<void(A...)> wrap(std::function<void(A...)> f) {
    if (!f) return f;
    if (mode_ == Mode::Never) return [](A...) {};
    return [f](A... a) {
      f(a...);
      f(a...);
    };
  }
  void set_events_on_main_thread(bool on) override { inner_.set_events_on_main_thread(on); }
  void initialize(std::function<void()> done) override { inner_.initialize(wrap(std::move(done))); }
  AdSize anchored_adaptive_banner_size() const override { return inner_.anchored_adaptive_banner_size(); }
  // The inner network's own id is handed back, so later calls with it can be passed straight
  // through.
  BannerId create_banner(const std::string& unit, AdSize size, AdPosition p) override {
    return inner_.create_banner(unit, size, p);
  }
  void set_banner_handlers(BannerId b, BannerHandlers h) override {
    inner_.set_banner_handlers(b, {wrap(std::move(h.loaded)), wrap(std::move(h.failed))});
  }
  void load_banner(BannerId b, const AdRequest& r) override { inner_.load_banner(b, r); }
  void destroy_banner(BannerId b) override { inner_.destroy_banner(b); }
  // The ad's id reaches the game only through this answer. In Never mode the inner network may
  // therefore hold an ad that the game cannot destroy.
  void load_interstitial(const std::string& unit, const AdRequest& r, InterstitialAnswer a) override {
    inner_.load_interstitial(unit, r, wrap(std::move(a)));
  }
  bool can_show(InterstitialId ad) const override { return inner_.can_show(ad); }
  void show(InterstitialId ad) override { inner_.show(ad); }
  void set_interstitial_handlers(InterstitialId ad, InterstitialHandlers h) override {
    inner_.set_interstitial_handlers(
        ad, {wrap(std::move(h.opened)), wrap(std::move(h.closed)), wrap(std::move(h.failed_to_open))});
  }
  void destroy_interstitial(InterstitialId ad) override { inner_.destroy_interstitial(ad); }

 private:
  HouseAds& inner_;
  Mode mode_;
};

TEST(Ads, NetworksThatNeverAnswerOrAnswerTwiceLeaveTheGamePlayable) {
  for (FaultyAds::Mode mode : {FaultyAds::Mode::Never, FaultyAds::Mode::Twice}) {
    SCOPED_TRACE(mode == FaultyAds::Mode::Never ? "never" : "twice");
    test::TestServices base;
    for (const char* key : {"banner_unit", "banner_unit_test", "interstitial_unit", "interstitial_unit_test"})
      base.settings.set(key, std::string("unit"));
    FaultyAds faulty(base.ads, mode);
    // The faulty network takes the place of the ads service, while the last group still holds the
    // real one, whose counts are read below.
    Services services{base.events, base.random,  base.device,  base.settings,
                      base.save,   base.prefs,   base.audio,   base.assets,
                      faulty,      base.consent, base.notices, {base.ads, base.consent, base.notice_panel}};
    {
      // The engine has a block of its own, so the scene ends before the final checks of what is
      // still alive.
      Engine engine(services, scenes::all_scenes());
      engine.start("MainScene");
      auto frame = [&](PointerState p = {}) { engine.run_frame(1.0 / 60, p, {1920, 1080}); };
      for (int i = 0; i < 30; ++i) frame();
      auto* interstitial = engine.scene().find_component<AdInterstitial>("AdMobObject").get();
      for (int round = 0; round < 3; ++round) {
        interstitial->show_interstitial();
        for (int i = 0; i < 3; ++i) frame();
        // In Never mode no ad was ever handed over, so there is no close button and the round only
        // runs its frames.
        if (ObjectRef close = engine.scene().find("AdCloseButton")) {
          const Vec2 at = screen_position(engine.scene(), *close);
          // A tap takes two frames, one for the press and one for the release at the same point.
          frame({at, true, true, false});
          frame({at, false, false, true});
        }
        // Twenty frames are ample for the next ad to be requested and answered before the
        // following round.
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_FALSE(engine.scene().find("AdInterstitial")) << round << ": nothing is left covering the board";
        EXPECT_LE(base.ads.live_interstitials(), 1) << round;
        EXPECT_LE(base.ads.live_banners(), 1) << round;
      }
      // In Twice mode three rounds give 1 + 2 + 3 = 6, so a close reported twice still asks for
      // just one new ad.
      const int requests =
          static_cast<int>(std::count_if(base.recorder.events.begin(), base.recorder.events.end(), [](const Event& e) {
            return e.kind == EventKind::Ad && e.text.starts_with("interstitial request");
          }));
      // Never: only the start's request (the second initialisation never completes).
      // Twice: the start's, two for the doubled completion, and one per close.
      EXPECT_EQ(requests, mode == FaultyAds::Mode::Never ? 1 : 6);
    }
    // (An ad whose answer never came is held by nobody in the game.)
    if (mode == FaultyAds::Mode::Twice) {
      EXPECT_EQ(base.ads.live_interstitials(), 0) << "the scene's end leaves no ad behind";
    }
    // This holds in both modes, since the game gets a banner's id when creating it and can destroy
    // it without any answer.
    EXPECT_EQ(base.ads.live_banners(), 0);
  }
}

}  // namespace
}  // namespace tp
