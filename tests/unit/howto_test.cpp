// The how-to page through its real controls: opening in the device language, the pause
// it raises, its close with sound and interstitial, and taps that come at a bad moment.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/howto.h"
#include "menus/howto_button.h"

namespace tp {
namespace {

using Lines = std::vector<std::string>;

TEST(Howto, TheButtonOpensThePageOfTheDeviceLanguageUnderCanvasAndThePagePausesTheBoard) {
  struct Case {
    const char* language;
    const char* page;
    const char* title;
  };
  for (const Case c : {Case{"ja", "howto_j", "遊び方"}, Case{"en", "howto_e", "How to play"}}) {
    SCOPED_TRACE(c.language);
    test::MenuGame game(c.language);
    game.set_places(test::PuzzleGame::last_two_swapped());
    game.mark();
    ASSERT_TRUE(game.tap("howto_btn"));
    ObjectRef page = game.scene().find(c.page);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parent(), game.scene().find("Canvas"));
    EXPECT_EQ(page->tag(), "howto");
    EXPECT_EQ(game.scene().find("howto_btn")->get<Animator>()->last_trigger, "tap");
    EXPECT_EQ(game.since_mark(), (Lines{"sound: pachin"}));
    game.frame();  // the page's first frame
    EXPECT_EQ(page->find_child("titleText")->get<Text>()->text, c.title);
    EXPECT_NE(
        page->find_child("mainText")->get<Text>()->text.find(std::string(c.language) == "ja" ? "<BR>" : "upper right."),
        std::string::npos);
    EXPECT_TRUE(game.gc().board().paused);

    game.drag_car(0, game.home(1));
    EXPECT_EQ(game.places(), test::PuzzleGame::last_two_swapped()) << "drags under the page move nothing";
    game.wait(1);
  }
}

// On a computer (a keyboard there) the text ends with a line about the keys, in the page's
// language; on a phone it has none.
TEST(Howto, TheTextSaysTheKeysPlayOnlyWhereThereIsAKeyboard) {
  struct Case {
    const char* language;
    bool keyboard;
    const char* line;
  };
  for (const Case c : {Case{"ja", true, "<BR>キーボード："}, Case{"en", true, "<BR>Keyboard: arrow keys"},
                       Case{"ja", false, nullptr}, Case{"en", false, nullptr}}) {
    SCOPED_TRACE(std::string(c.language) + (c.keyboard ? " with a keyboard" : " touch only"));
    test::MenuGame game(c.language);
    game.device.set_keyboard(c.keyboard);
    ASSERT_TRUE(game.tap("howto_btn"));
    game.frame();
    const std::string text =
        game.scene().find(std::string(c.language) == "ja" ? "howto_j" : "howto_e")->find_child("mainText")->get<Text>()->text;
    const std::size_t keys = text.find(std::string(c.language) == "ja" ? "キーボード" : "Keyboard");
    if (c.line) {
      EXPECT_NE(text.find(c.line), std::string::npos) << text;
      EXPECT_EQ(text.find("<BR>", keys), std::string::npos) << "the keys' line comes last";
    } else {
      EXPECT_EQ(keys, std::string::npos) << text;
    }
  }
}

TEST(Howto, ClosingLetsTheBoardGoPlaysTheCloseSoundAsksForAnInterstitialAndRemovesThePage) {
  test::MenuGame game("en");
  game.set_places(test::PuzzleGame::last_two_swapped());
  game.tap("howto_btn");
  game.wait(1);
  game.mark();
  ASSERT_TRUE(game.tap("close_btn"));
  EXPECT_EQ(game.since_mark(), (Lines{"sound: pui", std::string("ad: ") + test::PuzzleGame::kInterstitialShow}));
  EXPECT_FALSE(game.gc().board().paused);
  EXPECT_EQ(game.count_tagged("howto"), 0);
  game.close_interstitial();
  game.drag_car(7, game.home(7));
  EXPECT_TRUE(game.gc().board().clearing) << "the board took the solving drag";
  EXPECT_TRUE(game.is_permutation_of_homes());
}

TEST(Howto, ASecondTapWhileThePageOpensOrClosesLeavesOnePageOrNone) {
  test::MenuGame game("ja");
  game.tap("howto_btn");
  game.tap("howto_btn");  // the page is popping in: the dim layer takes the tap
  EXPECT_EQ(game.count_tagged("howto"), 1);
  game.scene().find("howto_btn")->get<HowtoButton>()->on_tap();  // reached anyway
  EXPECT_EQ(game.count_tagged("howto"), 1);
  EXPECT_EQ(game.count(EventKind::Sound, "pachin"), 1);

  // Pressed on the close control, which the page's close takes away before the release:
  // the release is no second close (no sound, no second ad shown; the first close's ad
  // opens in this frame).
  const ObjectRef close_btn = game.scene().find("close_btn");
  const Vec2 at = screen_position(game.scene(), *close_btn);
  game.frame({at, true, true, false});
  close_btn->get<HowtoCloseButton>()->on_tap();
  game.mark();
  game.frame({at, false, false, true});
  EXPECT_EQ(game.since_mark(), std::vector<std::string>{"ad: interstitial opened unit-interstitial"});
  EXPECT_EQ(game.count_tagged("howto"), 0);
  game.frame();
  EXPECT_FALSE(game.gc().board().paused);
}

TEST(Howto, ThePageOpenedDuringAClearKeepsTheBoardShutUntilItCloses) {
  test::MenuGame game("ja");
  game.solve();
  ASSERT_TRUE(game.gc().board().clearing);
  game.tap("howto_btn");
  game.wait(5.1);  // the next deal comes under the page
  EXPECT_FALSE(game.gc().board().clearing);
  EXPECT_TRUE(game.gc().board().paused);
  EXPECT_TRUE(game.is_permutation_of_homes());
  game.tap("close_btn");
  EXPECT_FALSE(game.gc().board().paused);
}

}  // namespace
}  // namespace tp
