// The main scene's start-day how-to, network alert, tap train and countdown: the alert
// over frames of changing reachability and its texts, the start-day decision over a run
// of starts (odd saved days and a clock moving back included), the train's hop and its
// heart's odds replayed on the seeded generator, and the countdown from 60.
#include <gtest/gtest.h>

#include "platform/engine/visuals.h"
#include "puzzle_fixture.h"
#include "startup/countdown_label.h"
#include "startup/network_check.h"
#include "startup/start_day_check.h"
#include "startup/tap_train.h"

namespace tp {
namespace {

using test::PuzzleGame;

// Counts the alerts instead of finding one, so that a second alert lying over the first would be
// noticed.
int alerts(PuzzleGame& g) { return static_cast<int>(g.scene().find_all_with_tag("netAlt").size()); }

TEST(NetCheck, OneAlertPerOfflineSpellWhateverTheFramesBring) {
  PuzzleGame g(false);
  g.device.set_reachability(Reachability::None);
  g.start();  // the first frame, offline
  EXPECT_EQ(alerts(g), 1) << "starting offline shows the alert on the first frame";
  struct Step {
    Reachability network;
    int frames;
    int alerts;
  };
  // The first step carries on the offline spell begun at the start: 120 more frames and still one
  // alert. Local and Carrier both count as connected and clear it within a single frame, and a
  // single offline frame after that brings a new one.
  const Step steps[] = {{Reachability::None, 120, 1},  {Reachability::Local, 1, 0},   {Reachability::Local, 30, 0},
                        {Reachability::None, 1, 1},    {Reachability::Carrier, 1, 0}, {Reachability::None, 5, 1},
                        {Reachability::Carrier, 60, 0}};
  for (const Step& s : steps) {
    g.device.set_reachability(s.network);
    for (int i = 0; i < s.frames; ++i) {
      g.frame();
      ASSERT_EQ(alerts(g), s.alerts) << reachability_name(s.network) << " frame " << i;
    }
  }
  // Flapping every frame: never two alerts, and the board still plays.
  for (int i = 0; i < 300; ++i) {
    // Even frames are offline and odd ones online. The test asks for at most one alert here, which
    // catches alerts piling up when the old one has not gone before the next offline frame.
    g.device.set_reachability(i % 2 ? Reachability::Local : Reachability::None);
    g.frame();
    ASSERT_LE(alerts(g), 1);
  }
  g.device.set_reachability(Reachability::Local);
  g.frame();
  EXPECT_EQ(alerts(g), 0);
  EXPECT_GT(g.solve(), 0);
}

TEST(NetCheck, AnAlertRemovedByOthersStaysAwayUntilTheNetworkReturns) {
  PuzzleGame g(false);
  g.device.set_reachability(Reachability::None);
  g.start();
  ASSERT_EQ(alerts(g), 1);
  // Takes the alert away while the device is still offline. The check must remember that this
  // spell has had its alert; if it only looked for an existing one, the next 60 frames would show
  // it again. One connected frame ends the spell, so the following offline frame may alert anew.
  g.scene().remove(g.scene().find_with_tag("netAlt"));
  for (int i = 0; i < 60; ++i) g.frame();
  EXPECT_EQ(alerts(g), 0);
  g.device.set_reachability(Reachability::Local);
  g.frame();
  g.device.set_reachability(Reachability::None);
  g.frame();
  EXPECT_EQ(alerts(g), 1);
}

TEST(NetCheck, AlertTextsFollowTheLanguageAndTheSystemPicksTheAdNotice) {
  const std::string ja_ads =
      "広告費用により運営されている為通信により広告を表示する<br>必要があります。ご了承の上、ご利用下さい。";
  const std::string en_ads =
      "Since it is operated by advertising expenses, it is necessary to display advertisements through "
      "communication. <br>Please understand this before using.";
  struct Case {
    const char* lang;
    RuntimePlatform platform;
    std::string title, main, android, ios;
    bool ios_label_shown;
  };
  // Both notices are filled in on every platform; the platform only chooses which label is active.
  // The Japanese iOS text ends in an extra space that the Android one lacks, hence ja_ads + " ".
  // "zh" gets the English texts, and a platform that is neither Android nor iPhone shows the
  // Android label.
  const Case cases[] = {
      {"ja", RuntimePlatform::Android, "ネットワークエラー",
       "ネットワークにつながっていないようです。<BR>通信環境の良いところで再度おためし下さい。", ja_ads, ja_ads + " ",
       false},
      {"ja", RuntimePlatform::IPhone, "ネットワークエラー",
       "ネットワークにつながっていないようです。<BR>通信環境の良いところで再度おためし下さい。", ja_ads, ja_ads + " ",
       true},
      {"en", RuntimePlatform::IPhone, "Network Error",
       "Please try again in a place with a good communication environment.", en_ads, en_ads, true},
      {"zh", RuntimePlatform::Other, "Network Error",
       "Please try again in a place with a good communication environment.", en_ads, en_ads, false},
  };
  for (const Case& c : cases) {
    PuzzleGame g(false);
    g.device.set_language(c.lang);
    g.device.set_platform(c.platform);
    g.device.set_reachability(Reachability::None);
    g.start();
    g.frame();  // the alert's first frame writes its texts
    ObjectRef alert = g.scene().find_with_tag("netAlt");
    ASSERT_TRUE(alert) << c.lang;
    const auto* a = alert->get<NetworkAlert>();
    EXPECT_EQ(a->TitleText->text, c.title) << c.lang;
    EXPECT_EQ(a->Main_L_Text->text, c.main) << c.lang;
    EXPECT_EQ(a->Main_android_Text->text, c.android) << c.lang;
    EXPECT_EQ(a->Main_iOS_Text->text, c.ios) << c.lang;
    EXPECT_EQ(a->Main_iOS_Text.object()->active_self(), c.ios_label_shown) << c.lang;
    // Together with the line above this demands that exactly one of the two labels is active.
    EXPECT_NE(a->Main_android_Text.object()->active_self(), c.ios_label_shown) << c.lang;
    EXPECT_EQ(alert->parent(), g.scene().find("Canvas_Alert"));
  }
}

// A first start without a network: the alert shows over the start-day how-to, whose
// close, under the alert's panel, takes no tap (and so shows no interstitial) until the
// network is back and the alert gone.
TEST(NetCheck, AtAFirstStartOfflineTheAlertLiesOverTheHowToUntilTheNetworkIsBack) {
  PuzzleGame g(false);
  g.save.delete_all();  // a first start: the how-to opens
  g.device.set_reachability(Reachability::None);
  g.start();
  g.wait(1);  // both have popped in
  ASSERT_EQ(alerts(g), 1);
  ObjectRef howto = g.scene().find_with_tag("howto");
  ASSERT_TRUE(howto);
  // Measured after the pop-in wait and used for both taps, so the first tap fails only because of
  // the alert on top and the second one hits the very same point.
  const Vec2 close = screen_position(g.scene(), *howto->find_child("close_btn"));
  auto tap_close = [&] {
    g.frame({close, true, true, false});
    g.frame({close, false, false, true});
  };
  tap_close();
  EXPECT_TRUE(g.scene().find_with_tag("howto")) << "closed from under the alert's panel";
  EXPECT_TRUE(g.gc().board().paused);
  // Other ad lines may well be recorded by now; only the showing of an interstitial is ruled out.
  for (const auto& line : g.lines(EventKind::Ad)) EXPECT_FALSE(line.starts_with("interstitial show")) << line;
  g.device.set_reachability(Reachability::Local);
  g.frame();
  ASSERT_EQ(alerts(g), 0);
  tap_close();
  EXPECT_FALSE(g.scene().find_with_tag("howto"));
  EXPECT_FALSE(g.gc().board().paused);
}

// ---- The start-day how-to

struct Start {
  const char* what;
  Date device_date;
  bool howto;
};

// Runs the starts one after another on the same save, so each row depends on the day stored by the
// row before it and the order of the rows matters.
void play_starts(PuzzleGame& g, const std::vector<Start>& starts) {
  // The table sets the device's day for each start, so the fixture must not move the day on by
  // itself; the saved-day check below compares with exactly the date given here.
  g.next_day_at_restart = false;
  for (const Start& s : starts) {
    g.device.set_date(s.device_date);
    g.start();
    g.frame();  // the page's first frame pauses the board
    EXPECT_EQ(static_cast<bool>(g.scene().find_with_tag("howto")), s.howto) << s.what;
    if (s.howto) {
      EXPECT_TRUE(g.gc().board().paused) << s.what << ": the page pauses the board";
    }
    // Stays at 1 however many starts have run: it marks that there has been a start and does not
    // count them.
    EXPECT_EQ(g.save.get_int("kidouCount", 0), 1) << s.what;
    EXPECT_EQ(g.save.get_date("todayNow", {}), s.device_date) << s.what << ": every start records its day";
  }
}

TEST(StartDay, HowToAtTheFirstStartAndAtEveryStartOnTheSameDayAsTheLast) {
  PuzzleGame g(false);
  g.save.delete_all();  // a fresh install
  // The saved day is compared for equality, not for order. After 9 April the clock goes back to
  // the 8th: a different day, so no page, but the 8th is stored and the next start on it shows the
  // page. A test for "later than the last day" would treat the step back differently.
  play_starts(g, {{"first start ever", {2026, 4, 1}, true},
                  {"second start that day", {2026, 4, 1}, true},
                  {"first start of the next day", {2026, 4, 2}, false},
                  {"second start of that day", {2026, 4, 2}, true},
                  {"a week later", {2026, 4, 9}, false},
                  {"the clock set back a day", {2026, 4, 8}, false},
                  {"again that earlier day", {2026, 4, 8}, true}});
  g.save.delete_all();  // the progress reset deletes the whole save file
  play_starts(g, {{"first start after a reset", {2026, 4, 8}, true}});
}

TEST(StartDay, OddSavedDaysCountAsAnotherDay) {
  struct Case {
    const char* what;
    bool has_day;
    Date saved;
  };
  const Case cases[] = {{"a day in the future", true, {2031, 7, 1}},
                        {"a day far in the past", true, {1, 1, 1}},
                        {"the last day of the range", true, {9999, 12, 31}},
                        {"a start mark without its day", false, {}}};
  // kidouCount is set in each case, so none of these is a first start. The odd or absent day
  // differs from 1 April 2026, which gives no page; that start stores the real day, so the second
  // one matches it and shows the page.
  for (const Case& c : cases) {
    PuzzleGame g(false);
    g.save.delete_all();
    g.save.set_int("kidouCount", 1);
    if (c.has_day) g.save.set_date("todayNow", c.saved);
    g.save.set_int("clear_count_save", 12);
    play_starts(g, {{c.what, {2026, 4, 1}, false}, {c.what, {2026, 4, 1}, true}});
    EXPECT_EQ(g.gc().progress.clear_count, 12) << c.what << ": the progress is untouched";
  }
}

TEST(StartDay, AHeartPanelLeftInTheSceneIsRemovedAtTheStart) {
  PuzzleGame g(false);
  g.start();
  ObjectRef panel = g.scene().instantiate(ObjectDef("panel").tagged("Heart_panel"));
  auto* check = g.scene().find("heart_controller")->get<StartDayCheck>();
  // The panel is added after the start has already run, so the check's first frame is called by
  // hand to meet it.
  check->on_first_frame();
  // An ObjectRef turns false once its object is removed, so this tests the object in the scene and
  // not the local variable.
  EXPECT_FALSE(panel);
}

// ---- The tap train

struct TrainGame : PuzzleGame {
  ObjectRef train() { return scene().find("densha"); }
  TapTrain& tap_train() { return *train()->get<TapTrain>(); }
  // A tap on the train through the pointer: press, then release on it.
  void tap() {
    // Worked out anew for each tap, because the train may be in the middle of a hop and higher
    // than at rest.
    const Vec2 at = to_screen(train()->position().xy());
    frame({at, true, true, false});
    frame({at, false, false, true});
  }
  int hearts() {
    int n = 0;
    // Skips objects that are already marked as removed but are still visited by the walk.
    scene().for_each_object([&](GameObject& o) { n += o.name() == "heart_get" && !o.removed(); });
    return n;
  }
};

TEST(TapTrain, EachTapHopsHalfAUnitForFiftyMillisecondsAndPlaysItsSound) {
  TrainGame g;
  EXPECT_FLOAT_EQ(g.train()->position().y, -0.8f);
  const Vec3 rest = g.train()->position();
  g.tap();
  // By the time frame() returns, now() has moved on by one step, so the frame that handled the
  // release lies one kStep back. The recorded time of the sound confirms it.
  const double tapped_at = g.now() - PuzzleGame::kStep;
  EXPECT_FLOAT_EQ(g.train()->position().y, -0.3f);
  EXPECT_EQ(g.train()->position().x, rest.x);
  ASSERT_EQ(g.times_of(EventKind::Sound, "densha").size(), 1u);
  EXPECT_NEAR(g.times_of(EventKind::Sound, "densha")[0], tapped_at, 1e-9);
  EXPECT_FALSE(g.gc().board().held) << "the board picks nothing up";
  int hop_frames = 0;
  // The limit -0.5 lies between the top of the hop at -0.3 and the rest at -0.8. The cap of 10
  // frames ends the loop if the train does not come down.
  while (g.train()->position().y > -0.5f && hop_frames < 10) {
    g.frame();
    ++hop_frames;
  }
  EXPECT_EQ(g.train()->position().y, -0.8f);
  EXPECT_GE(g.now() - PuzzleGame::kStep - tapped_at, 0.05 - 1e-6) << "down in the first frame 0.05 s after the tap";
  // With the line above this leaves a window one frame wide: the landing may not come before 0.05
  // s, nor a whole frame later than that.
  EXPECT_LT(g.now() - PuzzleGame::kStep - tapped_at, 0.05 + PuzzleGame::kStep);

  // Taps quicker than the hop: each sounds, and the train is at rest soon after the last.
  for (int i = 0; i < 40; ++i) g.tap();
  // The first tap plus the forty quick ones. A tap during a hop is neither dropped nor merged with
  // the one before.
  EXPECT_EQ(g.count(EventKind::Sound, "densha"), 41);
  g.wait(0.1);
  EXPECT_FLOAT_EQ(g.train()->position().y, -0.8f);
  EXPECT_LE(g.hearts(), 1);
}

TEST(TapTrain, OnlyTheSecondTapMayDropAHeartOneTimeInTwenty) {
  int hearts_seen = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    TrainGame g;
    g.random.reseed(seed);
    // Random is copied by value, so drawing from a copy leaves the game's generator alone. If two
    // copies give the same next number, nothing was drawn between the moments they were taken.
    const Random before_first = g.random;
    g.tap();
    Random a = g.random, b = before_first;
    ASSERT_EQ(a.next_u32(), b.next_u32()) << "the first tap draws nothing";
    // Taken just before the second tap, this copy foretells its result: the same range(0, 20) draw
    // gives 0 exactly when a heart should drop. Its state must then match the game's generator,
    // which shows that the tap drew once and nothing else drew.
    Random replay = g.random;
    g.tap();
    const bool heart = replay.range(0, 20) == 0;
    ASSERT_EQ(g.hearts(), heart ? 1 : 0) << "seed " << seed;
    Random after = g.random;
    ASSERT_EQ(after.next_u32(), replay.next_u32()) << "the second tap draws exactly once";
    if (heart) {
      ++hearts_seen;
      ObjectRef h;
      g.scene().for_each_object([&](GameObject& o) {
        if (o.name() == "heart_get") h = o.ref();
      });
      EXPECT_FLOAT_EQ(h->position().y, 1.2f);
      EXPECT_EQ(h->position().x, g.train()->position().x);
      EXPECT_EQ(h->parent(), ObjectRef{});
      EXPECT_EQ(g.tap_train().ikkai, 0) << "the count starts again";
    } else {
      // After a miss no later tap draws or drops anything.
      const Random held = g.random;
      for (int i = 0; i < 30; ++i) g.tap();
      Random now = g.random, then = held;
      EXPECT_EQ(now.next_u32(), then.next_u32()) << "seed " << seed;
      EXPECT_EQ(g.hearts(), 0) << "seed " << seed;
      // Two taps and then thirty more. After a miss the count runs on past 2 and does not start
      // again, so no later tap is a second tap.
      EXPECT_EQ(g.tap_train().ikkai, 32);
    }
  }
  // The odds over the shipped generator: 60 second taps at 1 in 20 give a few hearts.
  EXPECT_GT(hearts_seen, 0);
  // Three hearts are to be expected from 60 draws at one in twenty. The seeds are fixed, so the
  // outcome is the same on every run and the wide bounds only matter if the generator or the draw
  // changes.
  EXPECT_LT(hearts_seen, 12);
}

TEST(TapTrain, HeartOddsOverManySecondTapsAreOneInTwenty) {
  TrainGame g;
  int hearts = 0;
  constexpr int kTrials = 4000;
  for (int i = 0; i < kTrials; ++i) {
    // Without this, a miss would leave the count at 2 and the next trial's taps would be the third
    // and fourth, which draw nothing.
    g.tap_train().ikkai = 0;  // a fresh train each trial
    // Called directly and without frames, so no time passes and the dropped hearts do not count
    // down; that is why all of them are still in the scene for the comparison below.
    g.tap_train().on_tap();
    g.tap_train().on_tap();
    // After two taps the count is 2 on a miss and back at 0 on a heart, so a zero here stands for
    // one heart.
    hearts += g.tap_train().ikkai == 0;
  }
  EXPECT_EQ(g.hearts(), hearts);
  // 4000 trials give 200 expected hearts, so 140 to 260 pass. The standard deviation is about 14,
  // which puts the bounds more than four deviations away.
  EXPECT_NEAR(hearts, kTrials / 20, 60) << "about one in twenty";
}

// ---- The countdown

TEST(Countdown, FromSixtyShowsFiftyNineFirstZeroLastThenGoes) {
  test::TestWorld w;
  // The label's text reference is bound in the with() step, since it has to point at the Text of
  // the object just built.
  ObjectRef label = w.scene.instantiate(ObjectDef("timer").add<Text>().add<CountdownLabel>().with(
      [](GameObject& o) { o.get<CountdownLabel>()->timerText = o.get_ref<Text>(); }));
  auto* timer = label->get<CountdownLabel>();
  std::vector<std::string> shown;
  int frames = 0, frames_below_zero = 0;
  // The label should be gone after about 3600 frames; the cap at 4000 keeps the test from running
  // on if it is not.
  while (label && frames < 4000) {
    w.frame();
    ++frames;
    // The label may vanish during the frame just run. `timer` is a plain pointer into it, so the
    // loop must leave before either is read again.
    if (!label) break;
    // Stores a text only when it differs from the last, which turns thousands of frames into the
    // sequence 59, 58 and so on to 0: sixty entries, with "60" not among them.
    if (shown.empty() || shown.back() != label->get<Text>()->text) shown.push_back(label->get<Text>()->text);
    if (timer->totalTime < 0) ++frames_below_zero;
  }
  ASSERT_FALSE(label) << "the label removes itself";
  ASSERT_EQ(shown.size(), 60u);
  EXPECT_EQ(shown.front(), "59");
  EXPECT_EQ(shown.back(), "0");
  EXPECT_EQ(frames_below_zero, 1) << "gone in the frame after the time fell below zero";
  // Sixty seconds at sixty frames each, plus the frame that falls below zero and the one that
  // removes the label: 3602, give or take two for rounding of the summed time.
  EXPECT_NEAR(frames, 60 * 60 + 2, 2);
}

TEST(Countdown, TheDroppedHeartCountsDownAndGoesWithItsLabel) {
  TrainGame g;
  // Built straight from the train's own heart definition, which avoids tapping until the
  // one-in-twenty draw succeeds.
  ObjectRef heart = g.scene().instantiate(g.tap_train().heart_get);
  g.frame();
  EXPECT_EQ(heart->get<Text>()->text, "59");
  // One second more than the full count. The heart reference itself must turn false, so the
  // countdown removes the whole object and not just its text.
  g.wait(61);
  EXPECT_FALSE(heart);
}

}  // namespace
}  // namespace tp
