// The settings menus through their real controls: the opening order and the button's
// bounce, the texts by language, each entry's order of pause, address, removal and
// sound, the title scene's menu without a board, the notice, and taps at bad moments.
#include <gtest/gtest.h>

#include "allocation_count.h"
#include "launch_fixture.h"
#include "menu_fixture.h"
#include "menus/menu_entries.h"
#include "menus/menu_panel.h"
#include "menus/popup_pair_button.h"
#include "menus/settings_button.h"
#include "scenes/menu_panels.h"

namespace tp {
namespace {

using Lines = std::vector<std::string>;

// Each address and sound as it happens, with the board's pause flag and whether the
// menu was still there at that moment.
struct Moment {
  std::string what;
  bool paused;
  bool menu_open;
  friend bool operator==(const Moment&, const Moment&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Moment& m) {
    return o << "{" << m.what << (m.paused ? ", paused" : ", running") << (m.menu_open ? ", open}" : ", gone}");
  }
};

struct MenuWatch : test::MenuGame {
  explicit MenuWatch(const char* language) : MenuGame(language) {
    events.subscribe([this](const Event& e) {
      if (!watching || (e.kind != EventKind::Url && e.kind != EventKind::Sound)) return;
      moments.push_back({(e.kind == EventKind::Url ? "url " : "sound ") + e.text, gc().board().paused,
                         bool(scene().find_with_tag("Set_menu"))});
    });
  }
  void open_menu() {
    tap("SET_btn");
    wait(1);
  }
  bool watching = true;
  std::vector<Moment> moments;
};

TEST(SettingsMenu, OpeningPausesFirstThenPlaysTheSoundThenCopiesThePanelUnderThePopUpCanvas) {
  MenuWatch game("ja");
  game.tap("SET_btn");
  EXPECT_EQ(game.moments, (std::vector<Moment>{{"sound pop", true, false}}));
  ObjectRef panel = game.scene().find_with_tag("Set_menu");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->parent(), game.scene().find("Canvas_PopUp"));
  EXPECT_TRUE(game.gc().board().paused);
}

TEST(SettingsMenu, TheSettingsButtonsBounceAndComeToRestAtScaleZeroPointFortyEight) {
  struct Case {
    const char* scene;
    float peak;
  };
  for (const Case c : {Case{"MainScene", 0.6f}, Case{"TitleScene", 0.8f}}) {
    SCOPED_TRACE(c.scene);
    test::LaunchGame game(RuntimePlatform::Android);
    // A start on another day than the last: no start-day how-to over the button.
    game.save.set_int("kidouCount", 1);
    game.save.set_date("todayNow", Date{2000, 1, 1});
    game.start(true);
    game.engine->start(c.scene);
    game.frames(2);
    ASSERT_TRUE(game.tap("SET_btn"));
    ObjectRef button = game.scene().find("SET_btn");
    game.frames(6);  // 0.1 s after the tap's frame
    EXPECT_NEAR(button->local_scale().x, c.peak, 1e-4f);
    EXPECT_EQ(button->local_scale().z, 0);
    game.frames(42);
    EXPECT_EQ(button->local_scale(), (Vec3{0.48f, 0.48f, 0}));
  }
}

TEST(SettingsMenu, ThePanelWritesItsTextsInTheDeviceLanguageAndHidesTheConsentEntry) {
  struct Case {
    const char* language;
    Lines texts;  // title, pp, website, inquiry, review, setting
  };
  const Case cases[] = {
      {"ja", {"サポート", "プライバシーポリシー", "TOPIROウェブサイト", "お問い合わせ", "レビュー", "設定"}},
      {"en", {"Support", "Privacy Policy", "TOPIRO Website", "Inquiry", "Review", "setting"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    MenuWatch game(c.language);
    game.open_menu();
    auto* menu = game.scene().find_with_tag("Set_menu")->get<MainMenuPanel>();
    ASSERT_TRUE(menu);
    EXPECT_EQ((Lines{menu->titleText->text, menu->ppText->text, menu->topiroText->text, menu->inquiryText->text,
                     menu->reviewText->text, menu->SetText->text}),
              c.texts);
    EXPECT_FALSE(menu->eu_kennai);
    EXPECT_FALSE(menu->GDPR_btn->active_self());
    EXPECT_FALSE(menu->GDPR_Text->active_self());
    EXPECT_EQ(game.scene().find_with_tag("Set_menu")->local_scale(), (Vec3{1, 1, 1})) << "popped in";
  }
}

TEST(SettingsMenu, EachEntryClosesTheMenuInItsOwnOrderOfPauseAddressRemovalAndSound) {
  struct Case {
    const char* language;
    const char* entry;
    std::vector<Moment> moments;
  };
  const Case cases[] = {
      {"ja", "TOPIRO_btn", {{"url http://topiro.example.jp/", false, true}, {"sound pop", false, false}}},
      {"ja", "PP_btn", {{"url http://topiro.example.jp/pp.html", false, true}}},
      {"en", "PP_btn", {{"url http://topiro.example.jp/pp_e.html", false, true}}},
      {"ja", "Inquiry_btn", {{"url https://sites.example.com/topiro/contact", true, true}, {"sound pop", true, false}}},
      {"en", "close_btn", {}},
      // The rating dialog opens over the board, which stays paused until it is left.
      {"ja", "Review_btn", {{"sound pop", true, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.entry);
    MenuWatch game(c.language);
    game.open_menu();
    game.moments.clear();
    ASSERT_TRUE(game.tap(c.entry));
    EXPECT_EQ(game.moments, c.moments);
    const bool hands_over = std::string(c.entry) == "Review_btn";
    EXPECT_EQ(game.gc().board().paused, hands_over);
    EXPECT_EQ(game.count_tagged("Set_menu"), 0);
    EXPECT_EQ(game.count_tagged("review"), hands_over ? 1 : 0);
  }
}

TEST(SettingsMenu, TheBoardIgnoresDragsWhileTheMenuIsOpenAndTakesThemAgainAtOnceAfter) {
  MenuWatch game("ja");
  game.set_places(test::PuzzleGame::last_two_swapped());
  game.open_menu();
  game.mark();
  game.drag_car(7, game.home(7));
  EXPECT_EQ(game.places(), test::PuzzleGame::last_two_swapped());
  EXPECT_TRUE(game.since_mark().empty()) << "not even the pick-up sound";
  game.tap("close_btn");
  game.drag_car(7, game.home(7));
  EXPECT_TRUE(game.gc().board().clearing) << "the very next drag solved the board";
}

TEST(SettingsMenu, ASecondTapWhileTheMenuOpensOrTwoEntriesInOneFrameLeaveOneMenuOrNone) {
  MenuWatch game("ja");
  game.tap("SET_btn");
  game.tap("SET_btn");                                               // during the pop-in: the dim layer takes it
  game.scene().find("SET_btn")->get<SettingsButton>()->show_menu();  // and reached anyway
  EXPECT_EQ(game.count_tagged("Set_menu"), 1);
  EXPECT_EQ(game.count(EventKind::Sound, "pop"), 1);

  game.wait(1);
  game.moments.clear();
  auto* website = game.scene().find("TOPIRO_btn")->get<MainMenuEntry>();
  auto* inquiry = game.scene().find("Inquiry_btn")->get<MainMenuEntry>();
  website->open_maker_site();
  inquiry->open_inquiry_form();  // the second entry, in the same frame
  EXPECT_EQ(game.moments,
            (std::vector<Moment>{{"url http://topiro.example.jp/", false, true}, {"sound pop", false, false}}));
  EXPECT_EQ(game.count_tagged("Set_menu"), 0);
  EXPECT_FALSE(game.gc().board().paused);
  game.frame();
  EXPECT_TRUE(game.is_permutation_of_homes());
}

TEST(SettingsMenu, AMenuOpenedDuringAClearKeepsTheBoardShutPastTheNextDealUntilItCloses) {
  MenuWatch game("ja");
  game.solve();
  ASSERT_TRUE(game.gc().board().clearing);
  game.tap("SET_btn");
  game.wait(5.1);
  EXPECT_FALSE(game.gc().board().clearing) << "the next deal came";
  EXPECT_TRUE(game.gc().board().paused);
  EXPECT_TRUE(game.is_permutation_of_homes());
  EXPECT_EQ(game.count_tagged("Set_menu"), 1);
  game.tap("close_btn");
  EXPECT_FALSE(game.gc().board().paused);
}

TEST(SettingsMenu, ClosingTheMenuNeverTakesTheLevelCapNoticeThatSharesItsTag) {
  MenuWatch game("en");
  ObjectRef notice = game.scene().instantiate(game.gc().Kanstopopup, game.gc().canvas_PopUp);
  game.open_menu();
  ObjectRef menu;
  for (ObjectRef o : game.scene().find_all_with_tag("Set_menu"))
    if (o->get<MainMenuPanel>()) menu = o;
  ASSERT_TRUE(menu);
  ASSERT_TRUE(game.tap(menu->find_child("close_btn")));
  EXPECT_FALSE(menu);
  EXPECT_TRUE(notice) << "the notice, first with the tag, stays";
  EXPECT_EQ(game.count_tagged("Set_menu"), 1);
  EXPECT_FALSE(game.gc().board().paused);
}

// Copying the template in and writing its texts allocate; the frames of its pop-in, the
// button's bounce and the paused board do not (the tween pool serves them).
TEST(SettingsMenu, OpeningTheMenuOrTheHowtoAllocatesNothingPerFrameOnceThePopInHasStarted) {
  struct Case {
    const char* button;
    const char* tag;
  };
  for (const Case c : {Case{"SET_btn", "Set_menu"}, Case{"howto_btn", "howto"}}) {
    SCOPED_TRACE(c.button);
    MenuWatch game("ja");
    game.watching = false;
    // The heading display copies its mark in anew every frame, whatever else happens;
    // it is switched off here so that only the pop-in is counted.
    if (ObjectRef compass = game.scene().find("Compass")) compass->set_active(false);
    game.tap(c.button);
    game.frame();  // the pop-up's first frame: its texts are written
    test::start_counting_allocations();
    for (int f = 0; f < 48; ++f) game.frame();  // the rest of the pop-in and the bounce
    EXPECT_EQ(test::stop_counting_allocations(), 0);
    EXPECT_EQ(game.scene().find_with_tag(c.tag)->local_scale(), (Vec3{1, 1, 1}));
  }
}

TEST(TitleMenu, OffersTheSupportLinksOnlyAndHasNoBoardToPause) {
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    test::LaunchGame game(RuntimePlatform::Android, language);
    game.start();
    game.engine->start("TitleScene");
    game.frame();
    ASSERT_TRUE(game.tap("SET_btn"));
    game.frames(60);
    ObjectRef panel = game.scene().find_with_tag("Set_menu");
    ASSERT_TRUE(panel);
    auto* menu = panel->get<TitleMenuPanel>();
    ASSERT_TRUE(menu);
    const bool ja = std::string(language) == "ja";
    EXPECT_EQ(menu->titleText->text, ja ? "サポート" : "Support");
    EXPECT_EQ(menu->ppText->text, ja ? "プライバシーポリシー" : "Privacy Policy");
    for (const char* absent : {"Review_btn", "GDPR_btn", "ProgressSection"})
      EXPECT_FALSE(panel->find_child(absent)) << absent;
    EXPECT_FALSE(game.scene().find("GameController"));

    game.recorder.events.clear();
    ASSERT_TRUE(game.tap("PP_btn"));
    EXPECT_EQ(game.recorder.lines(EventKind::Url),
              (Lines{ja ? "http://topiro.example.jp/pp.html" : "http://topiro.example.jp/pp_e.html"}));
    EXPECT_TRUE(game.recorder.lines(EventKind::Sound).empty());
    EXPECT_FALSE(game.scene().find_with_tag("Set_menu"));
    game.frames(60);
    game.tap("SET_btn");
    game.frames(60);
    game.recorder.events.clear();
    game.tap("Inquiry_btn");
    EXPECT_EQ(game.recorder.lines(EventKind::Url), (Lines{"https://sites.example.com/topiro/contact"}));
    EXPECT_EQ(game.recorder.lines(EventKind::Sound), (Lines{"pop"}));
  }
}

// The title menu's entries have no board: even beside one they leave its flag alone.
TEST(TitleMenu, ItsEntriesLeaveThePauseFlagAloneEvenBesideABoard) {
  for (const bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "running");
    test::MenuGame game("ja");
    paused ? game.gc().raise_pause() : game.gc().clear_pause();
    ObjectRef panel = game.scene().instantiate(scenes::title_menu_panel(), game.scene().find("Canvas_PopUp"));
    game.wait(1);
    ASSERT_TRUE(game.tap(panel->find_child("PP_btn")));
    EXPECT_FALSE(panel);
    EXPECT_EQ(game.gc().board().paused, paused);
  }
}

TEST(TitleMenu, TheHowtoButtonOpensThePageOnceWithItsOwnSound) {
  test::LaunchGame game(RuntimePlatform::Android, "ja");
  game.start();
  game.engine->start("TitleScene");
  game.frame();
  game.tap("howto_btn");
  game.scene().find("howto_btn")->get<PopupPairButton>()->on_tap();  // twice in one frame
  EXPECT_EQ(game.scene().find_all_with_tag("howto").size(), 1u);
  EXPECT_EQ(game.scene().find_with_tag("howto")->parent(), game.scene().find("Canvas"));
  EXPECT_EQ(game.recorder.lines(EventKind::Sound), (Lines{"pachin"}));
  game.frames(60);
  game.tap("close_btn");
  EXPECT_FALSE(game.scene().find_with_tag("howto"));
  EXPECT_EQ(game.recorder.lines(EventKind::Sound), (Lines{"pachin", "pui"}));
  EXPECT_TRUE(game.recorder.lines(EventKind::Ad).empty()) << "no ads in the title scene";
}

TEST(Notice, TheNoticeButtonShowsThePanelAndATapOnThePanelHidesItAgain) {
  test::MenuGame game("ja");
  ObjectRef notice = game.scene().find_any("Chuui");
  EXPECT_FALSE(notice->active_self());
  game.tap("notice_btn");
  EXPECT_TRUE(notice->active_self());
  game.wait(1);
  game.mark();
  game.tap("Chuui");
  EXPECT_FALSE(notice->active_self());
  EXPECT_EQ(game.since_mark(), (Lines{"log: chuuiおされたにゃー"}));
  EXPECT_FALSE(game.gc().board().paused) << "the notice never pauses";
  game.tap("notice_btn");
  EXPECT_TRUE(notice->active_self()) << "shown again";
}

// The notice tells the player where the progress lives and what removes it: on a phone
// or in a browser it goes with the app; on the desktop it stays in its folder, which
// removing the game leaves.
TEST(Notice, SaysWhereTheProgressIsKeptInEachLanguage) {
  struct Case {
    const char* language;
    const char* folder;
    const char* text;
  };
  const Case cases[] = {
      {"en", "", "Your progress is kept on this device only.<BR>Deleting the app also deletes your level and stage."},
      {"ja", "", "進行状況はこの端末だけに保存されます。<BR>アプリを削除すると、レベルとステージの記録も消えます。"},
      {"en", "~/.local/share/trainpuzzle",
       "Your progress is kept on this computer, in<BR>~/.local/share/trainpuzzle<BR>It stays there until that "
       "folder is deleted, even when the game is removed."},
      {"ja", "~/.local/share/trainpuzzle",
       "進行状況は<BR>このコンピューターの<BR>~/.local/share/"
       "trainpuzzle<BR>に保存されます。ゲームを削除しても、このフォルダを"
       "削除するまで残ります。"},
  };
  for (const Case& c : cases) {
    test::MenuGame game(c.language, c.folder);
    game.tap("notice_btn");
    game.wait(1);
    EXPECT_EQ(game.scene().find_any("Chuui")->find_child("Body")->get<Text>()->text, c.text)
        << c.language << " " << c.folder;
  }
}

// The banner covers the bottom of the screen: a pop-up's panel that reached into it would
// hide its lowest entries under an ad.
TEST(SettingsMenu, TheMainMenuPanelStandsAboveTheBannerAsTheHowToPageDoes) {
  struct Case {
    const char* opener;
    const char* tag;
  };
  for (const Case c : {Case{"SET_btn", "Set_menu"}, Case{"howto_btn", "howto"}}) {
    SCOPED_TRACE(c.opener);
    test::MenuGame game("ja");
    const GameObject& banner = *game.scene().find("AdBanner");
    const float banner_top = screen_position(game.scene(), banner).y + banner.get<Image>()->size.y / 2;
    game.tap(c.opener);
    game.wait(1);  // popped in to full size
    ObjectRef root = game.scene().find_with_tag(c.tag);
    ASSERT_TRUE(root);
    ObjectRef panel = root->find_child("Panel");
    ASSERT_TRUE(panel);
    const float bottom =
        screen_position(game.scene(), *panel).y - panel->get<Image>()->size.y * panel->world_scale().y / 2;
    EXPECT_GE(bottom, banner_top);
  }
}

}  // namespace
}  // namespace tp
