// Inside the rating dialog: the star row after each tap, the low-rating flag and the
// rate button; leaving for the store; the rate, already-reviewed and close actions;
// taps that come together, early or twice; the pop-in and the pause.
#include <gtest/gtest.h>

#include "review/rate_button.h"
#include "review/rating_dialog_close.h"
#include "review/rating_star.h"
#include "review/star_button.h"
#include "review_fixture.h"

namespace tp {
namespace {

using test::kFeedbackLink;
using test::kStoreLink;
using test::ReviewGame;

// The third start, its dialog open and the stars past their first frame.
void third_start(ReviewGame& g) {
  g.with_keys(2, 0);
  g.start();
  g.frame();
  g.recorder.clear();
}

struct TapCase {
  std::vector<const char*> taps;  // "0k" unlit star k, "k" lit star k
  std::vector<const char*> rows;  // the row after each tap
};

const TapCase kTaps[] = {
    {{"01"}, {"*----"}},
    {{"02"}, {"**---"}},
    {{"03"}, {"***--"}},
    {{"01", "03"}, {"*----", "***--"}},
    {{"02", "03", "2"}, {"**---", "***--", "**---"}},
    {{"03", "1"}, {"***--", "*----"}},
    {{"01", "1", "1", "1"}, {"*----", "*----", "*----", "*----"}},
    {{"03", "3"}, {"***--", "***--"}},
    {{"02", "2", "1", "03"}, {"**---", "**---", "*----", "***--"}},
};

TEST(RatingDialog, StarTapsSetTheRowAndOneToThreeStarsPutUpTheRateButton) {
  for (const TapCase& c : kTaps) {
    ReviewGame g;
    third_start(g);
    std::string taps;
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
      taps += std::string(" ") + c.taps[i];
      g.tap_star(c.taps[i]);
      EXPECT_EQ(g.row(), c.rows[i]) << "after" << taps;
      EXPECT_EQ(g.copies("RATE_btn"), 1) << "after" << taps;
      EXPECT_EQ(g.manager().review_set_low, 1) << "after" << taps;
    }
    EXPECT_TRUE(g.dialog_open());
    EXPECT_TRUE(g.urls().empty());
    EXPECT_TRUE(g.lines(EventKind::Save).empty());
  }
}

TEST(RatingDialog, UnlitFourOrFiveLeaveForTheStoreAtOnce) {
  struct Case {
    std::vector<const char*> before;
    const char* tap;
    int lines;  // "実行したにゃ〜"
  } cases[] = {{{}, "04", 1}, {{}, "05", 2}, {{"03"}, "04", 1}, {{"02", "1"}, "05", 2}};
  for (const Case& c : cases) {
    ReviewGame g;
    third_start(g);
    for (const char* t : c.before) g.tap_star(t);
    g.tap_star(c.tap);
    EXPECT_EQ(g.urls(), std::vector<std::string>{kStoreLink}) << c.tap;
    EXPECT_EQ(g.count(EventKind::Log, "実行したにゃ〜"), c.lines) << c.tap;
    EXPECT_FALSE(g.dialog_open());
    EXPECT_EQ(g.row(), "?????") << "every star goes";
    EXPECT_EQ(g.copies("RATE_btn"), 0);
    EXPECT_FALSE(g.gc().board().paused) << "the board takes input again";
    EXPECT_TRUE(g.lines(EventKind::Save).empty()) << "nothing is remembered";
    g.start();
    EXPECT_EQ(g.copies("star_btn"), 1) << "so the next start puts up the star button";
  }
}

TEST(RatingDialog, RateActionOpensTheFeedbackPageAfterALowRatingElseTheStore) {
  struct Case {
    bool low;
    const char* line;
    const char* url;
  } cases[] = {{true, "とぴろに飛ぶ", kFeedbackLink}, {false, "googleレビューへ飛ぶ", kStoreLink}};
  for (const Case& c : cases) {
    ReviewGame g;
    third_start(g);
    if (c.low) {
      g.tap_star("03");
      g.tap_star("1");
    } else {
      g.manager().put_up_rate_button();  // a rate button without a star chosen
      g.frame();
    }
    g.wait(0.3);  // the start-time ad and consent answers are in
    g.recorder.clear();
    g.tap("RATE_btn");
    EXPECT_EQ(g.lines(EventKind::Log), std::vector<std::string>{c.line});
    EXPECT_EQ(g.urls(), std::vector<std::string>{c.url});
    EXPECT_FALSE(g.dialog_open());
    EXPECT_EQ(g.row(), "?????");
    EXPECT_EQ(g.copies("RATE_btn"), 0);
    EXPECT_FALSE(g.gc().board().paused);
    EXPECT_TRUE(g.lines(EventKind::Save).empty());
  }
}

TEST(RatingDialog, AlreadyReviewedRemovesTheStarButtonAndIsSaved) {
  ReviewGame g("ja");
  g.with_keys(3, 0);
  g.start();
  g.tap("star_btn");
  EXPECT_TRUE(g.recorder.has(EventKind::Log, "日本語:"));
  g.tap_star("02");
  g.recorder.clear();
  ObjectRef reviewed = g.one("review")->find_child("review_sumi_btn");
  const Vec2 at = screen_position(g.scene(), *reviewed);
  g.frame({at, true, true, false});
  g.frame({at, false, false, true});
  EXPECT_EQ(g.lines(EventKind::Log), std::vector<std::string>{"Review_shitaしたになるのか"});
  EXPECT_EQ(g.lines(EventKind::Save), std::vector<std::string>{"review int 1"});
  EXPECT_EQ(g.manager().review_shita, 1);
  EXPECT_EQ(g.copies("star_btn"), 0);
  EXPECT_FALSE(g.dialog_open());
  EXPECT_EQ(g.row(), "?????");
  EXPECT_EQ(g.copies("RATE_btn"), 0);
  EXPECT_FALSE(g.gc().board().paused);
  EXPECT_TRUE(g.urls().empty());
}

TEST(RatingDialog, CloseForgetsTheChoiceAndTheStarButtonReopensAFreshDialog) {
  ReviewGame g;
  g.with_keys(3, 0);
  g.start();
  g.tap("star_btn");
  EXPECT_EQ(g.lines(EventKind::Sound).back(), "pop");
  g.tap_star("03");
  g.recorder.clear();
  ObjectRef close = g.one("review")->find_child("review_close_btn");
  const Vec2 at = screen_position(g.scene(), *close);
  g.frame({at, true, true, false});
  g.frame({at, false, false, true});
  EXPECT_EQ(g.lines(EventKind::Sound), std::vector<std::string>{"pui"});
  EXPECT_EQ(g.manager().review_set_low, 0);
  EXPECT_FALSE(g.dialog_open());
  EXPECT_EQ(g.row(), "?????");
  EXPECT_EQ(g.copies("RATE_btn"), 0);
  EXPECT_EQ(g.copies("star_btn"), 1) << "the star button stays";
  EXPECT_FALSE(g.gc().board().paused);
  EXPECT_TRUE(g.lines(EventKind::Save).empty());

  g.tap("star_btn");
  EXPECT_EQ(g.row(), "-----");
  EXPECT_EQ(g.copies("RATE_btn"), 0);
}

TEST(RatingDialog, RateButtonIsPlacedOnceInTheGamesLanguage) {
  for (const char* lang : {"ja", "en", "zh"}) {
    ReviewGame g(lang);
    third_start(g);
    for (int i = 0; i < 3; ++i) g.manager().put_up_rate_button();
    g.frame();
    ASSERT_EQ(g.copies("RATE_btn"), 1) << lang;
    EXPECT_EQ(g.one("RATE_btn")->find_child("Label")->get<Text>()->text,
              std::string(lang) == "ja" ? "評価する" : "Rate");
    EXPECT_EQ(g.one("review")->find_child("titleText")->get<Text>()->text,
              std::string(lang) == "ja" ? "このゲームを評価してください" : "Please rate this game");
  }
}

// Two fingers on two controls in one frame: the second tap meets whatever the first
// left. A star the first tap replaced is gone, and its tap does nothing.
TEST(RatingDialog, AReleaseOnAStarThatWentSinceItsPressOpensNothing) {
  // Pressed on unlit star 2; before the release star 3's action lights the row up to 3
  // (a lit star 2 now stands there): the release is no tap, and only a fresh tap on
  // star 5 leaves for the store, once.
  ReviewGame g;
  third_start(g);
  const ObjectRef two = g.one(ReviewGame::star("02"));
  const Vec2 at = screen_position(g.scene(), *two);
  g.frame({at, true, true, false});
  g.one(ReviewGame::star("03"))->get<RatingStar>()->tap_unlit_3();
  g.frame({at, false, false, true});
  EXPECT_EQ(g.row(), "***--");
  EXPECT_TRUE(g.urls().empty());
  g.tap_star("05");
  EXPECT_EQ(g.urls(), std::vector<std::string>{kStoreLink});
  EXPECT_EQ(g.count(EventKind::Log, "実行したにゃ〜"), 2);

  // Pressed on the close control while the rate action leaves: the rate action alone
  // counts, and the close control (already gone) plays no sound.
  ReviewGame h;
  third_start(h);
  h.tap_star("02");
  const ObjectRef close = h.one("review")->find_child("review_close_btn");
  const Vec2 on_close = screen_position(h.scene(), *close);
  h.frame({on_close, true, true, false});
  h.one("RATE_btn")->get<RateButton>()->on_tap();
  const std::size_t sounds = h.lines(EventKind::Sound).size();
  h.frame({on_close, false, false, true});
  EXPECT_EQ(h.urls(), std::vector<std::string>{kFeedbackLink});
  EXPECT_EQ(h.lines(EventKind::Sound).size(), sounds) << "the close control was already gone";
}

TEST(RatingDialog, StarTappedWhileTheDialogPopsIn) {
  // The dialog opened by an every-frame step and its star 2 tapped in that same frame,
  // before the stars have had a frame: the star finds the manager before its tap.
  auto star_two_at_opening = [] {
    ReviewGame probe;
    probe.with_keys(3, 0);
    probe.start();
    probe.one("star_btn")->get<StarButton>()->on_tap();
    return screen_position(probe.scene(), *probe.one(ReviewGame::star("02")));
  };
  const Vec2 at = star_two_at_opening();
  ReviewGame g;
  g.with_keys(3, 0);
  g.start();
  auto* button = g.one("star_btn")->get<StarButton>();
  g.in_one_frame({[&] { button->on_tap(); }}, {at, true, false, true});
  EXPECT_EQ(g.row(), "**---");
  EXPECT_EQ(g.copies("RATE_btn"), 1);
  EXPECT_EQ(g.manager().review_set_low, 1) << "the star found the manager before the tap";

  // Through the pointer, while the dialog is still growing.
  ReviewGame h;
  h.with_keys(2, 0);
  h.start();
  const Vec3 growing = h.one("review")->local_scale();
  EXPECT_LT(growing.x, 1.05f);
  h.tap_star("03");
  EXPECT_EQ(h.row(), "***--");
  h.tap_star("05");
  EXPECT_EQ(h.urls(), std::vector<std::string>{kStoreLink});
}

TEST(RatingDialog, StarButtonOverAnOpenDialogDoesNothing) {
  ReviewGame g;
  g.with_keys(3, 0);
  g.start();
  g.wait(0.3);  // the start-time ad and consent answers are in
  g.tap("star_btn");
  g.tap_star("01");
  g.recorder.clear();
  g.tap("star_btn");
  EXPECT_EQ(g.copies("review"), 1);
  EXPECT_EQ(g.row(), "*----");
  EXPECT_TRUE(g.recorder.events.empty());
}

TEST(RatingDialog, PopsInFlatAndPausesTheBoardWhileOpen) {
  ReviewGame g;
  g.with_keys(2, 0);
  g.start();
  ObjectRef dialog = g.one("review");
  EXPECT_TRUE(g.gc().board().paused) << "the puzzle's own first frame does not undo the pause";
  g.run_until(0.1);
  EXPECT_NEAR(dialog->local_scale().x, 1.1f, 0.02f);
  g.run_until(0.9);
  EXPECT_EQ(dialog->local_scale(), (Vec3{1, 1, 0}));
  EXPECT_EQ(g.scene().tweens().running_sequences(), 0u);

  // Removed mid-way, the pop-in ends with it.
  ReviewGame h;
  h.with_keys(2, 0);
  h.start();
  const std::size_t running = h.scene().tweens().running_sequences();
  h.tap_star("04");
  h.frame();
  EXPECT_EQ(h.scene().tweens().running_sequences(), running - 1);
}

TEST(RatingDialog, StarsAndTheRateButtonAreDrawnOverTheDialog) {
  ReviewGame g;
  third_start(g);
  g.tap_star("02");
  int panel = -1, last_star = -1, rate = -1, i = 0;
  for (const DrawItem& item : build_draw_list(g.scene())) {
    if (item.picture && *item.picture == "ui/review_panel") panel = i;
    if (item.picture && (*item.picture == "ui/star_on" || *item.picture == "ui/star_off")) last_star = i;
    if (item.picture && *item.picture == "ui/rate_btn") rate = i;
    ++i;
  }
  ASSERT_GE(panel, 0);
  EXPECT_GT(last_star, panel);
  EXPECT_GT(rate, panel);
  // And a tap at a star's place reaches the star, not the panel beneath.
  ObjectRef star = g.one("hoshi_03");
  EXPECT_EQ(control_at(g.scene(), screen_position(g.scene(), *star)), star);
}

}  // namespace
}  // namespace tp
