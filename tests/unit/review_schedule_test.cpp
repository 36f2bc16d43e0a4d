// When the rating prompt shows: the schedule by the saved keys and the test switches,
// a fresh install over five starts, "already reviewed" ending it across restarts, the
// store link at the third start, and the review entry of the settings menu.
#include <algorithm>
#include <gtest/gtest.h>

#include "menus/settings_button.h"
#include "review/review_schedule.h"
#include "review_fixture.h"
#include "scenes/main_scene.h"
#include "scenes/scene_list.h"

namespace tp {
namespace {

using test::kStoreLink;
using test::ReviewGame;

enum class Shown { Nothing, Dialog, StarButton };

Shown shown(ReviewGame& g) {
  EXPECT_FALSE(g.dialog_open() && g.copies("star_btn") > 0) << "the dialog and the star button never come together";
  return g.dialog_open() ? Shown::Dialog : g.copies("star_btn") ? Shown::StarButton : Shown::Nothing;
}

constexpr int kMissing = -999;  // the key is not in the save file

struct ScheduleCase {
  const char* what;
  int kidou_rev, review;  // as saved before the start
  bool force_2kai, force_3kai;
  Shown expect;
  int kidou_rev_after, review_after;
  bool third_start_line;  // "3回目だにゃー"
  bool error_line;
};

const ScheduleCase kSchedule[] = {
    {"first start", kMissing, kMissing, false, false, Shown::Nothing, 1, kMissing, false, false},
    {"second start", 1, kMissing, false, false, Shown::Nothing, 2, kMissing, false, false},
    {"third start", 2, 0, false, false, Shown::Dialog, 3, 0, true, false},
    {"third start, reviewed already", 2, 1, false, false, Shown::Nothing, 2, 1, true, false},
    {"fourth start on", 3, 0, false, false, Shown::StarButton, 3, 0, false, false},
    {"fourth start on, reviewed", 3, 1, false, false, Shown::Nothing, 3, 1, false, false},
    {"ForceTest_2kai over a reviewed game", 3, 1, true, false, Shown::Dialog, 3, 0, true, false},
    {"ForceTest_3kai on a fresh install", kMissing, kMissing, false, true, Shown::StarButton, 3, 0, false, false},
    {"both switches: the star button", 2, 1, true, true, Shown::StarButton, 3, 0, false, false},
    {"negative count", -4, 0, false, false, Shown::Nothing, -4, 0, false, true},
    {"huge count", 2147483647, 0, false, false, Shown::Nothing, 2147483647, 0, false, true},
    {"odd review at the third start", 2, 7, false, false, Shown::Nothing, 2, 7, true, true},
    {"negative review past the third", 3, -1, false, false, Shown::Nothing, 3, -1, false, true},
};

TEST(ReviewSchedule, WhatEachStartShowsByTheSavedKeysAndSwitches) {
  for (const ScheduleCase& c : kSchedule) {
    ReviewGame g;
    if (c.kidou_rev != kMissing) g.save.set_int("kidou_rev", c.kidou_rev);
    if (c.review != kMissing) g.save.set_int("review", c.review);
    g.settings.set("ForceTest_2kai", c.force_2kai);
    g.settings.set("ForceTest_3kai", c.force_3kai);
    g.start();
    EXPECT_EQ(shown(g), c.expect) << c.what;
    EXPECT_EQ(g.saved("kidou_rev"), c.kidou_rev_after) << c.what;
    EXPECT_EQ(g.saved("review"), c.review_after) << c.what;
    EXPECT_EQ(g.count(EventKind::Log, "3回目だにゃー"), c.third_start_line ? 1 : 0) << c.what;
    int errors = 0;
    for (const std::string& line : g.lines(EventKind::Log)) errors += line.rfind("error ", 0) == 0;
    EXPECT_EQ(errors, c.error_line ? 1 : 0) << c.what;
    if (c.expect == Shown::Dialog) {
      EXPECT_EQ(g.row(), "-----") << c.what;
      EXPECT_EQ(g.copies("RATE_btn"), 0) << c.what;
      EXPECT_TRUE(g.recorder.has(EventKind::Log, "日本語以外")) << c.what;
    }
  }
}

TEST(ReviewSchedule, FreshInstallAskedAtTheThirdStartThenByTheStarButtonUntilReviewed) {
  ReviewGame g("ja");
  const Shown expected[] = {Shown::Nothing, Shown::Nothing, Shown::Dialog, Shown::StarButton, Shown::StarButton};
  for (int start = 0; start < 5; ++start) {
    g.start();
    EXPECT_EQ(shown(g), expected[start]) << "start " << start + 1;
    if (start == 2) {
      EXPECT_TRUE(g.recorder.has(EventKind::Log, "日本語:"));
    }
  }
  // Five stars from the star button leave for the store; nothing is remembered.
  g.tap("star_btn");
  EXPECT_EQ(g.row(), "-----");
  g.tap_star("05");
  EXPECT_EQ(g.urls(), std::vector<std::string>{kStoreLink});
  g.start();
  EXPECT_EQ(shown(g), Shown::StarButton);

  g.tap("star_btn");
  ObjectRef reviewed = g.one("review")->find_child("review_sumi_btn");
  g.frame({screen_position(g.scene(), *reviewed), true, true, false});
  g.frame({screen_position(g.scene(), *reviewed), false, false, true});
  EXPECT_EQ(shown(g), Shown::Nothing) << "the star button goes at once";
  EXPECT_EQ(g.saved("review"), 1);
  for (int start = 0; start < 3; ++start) {
    g.start();
    EXPECT_EQ(shown(g), Shown::Nothing) << "never again";
  }
  EXPECT_EQ(g.saved("kidou_rev"), 3);
}

// The stars of the start's own dialog are made in the scene's first frame. Here the
// schedule's object comes before "_ScriptFolder", so they are made before PageLinks
// has written the store link: the link must be the one it holds at the tap.
TEST(ReviewSchedule, ThirdStartDialogOpensTheStoreLinkEvenWhenMadeBeforeTheLinks) {
  for (bool review_first : {false, true}) {
    ReviewGame g;
    g.with_keys(2, 0);
    SceneRegistry list = scenes::all_scenes();
    if (review_first) {
      SceneBuilder build = *list.find("MainScene");
      list.add("MainScene", [build](Services& s) {
        SceneDef def = build(s);
        auto it = std::find_if(def.roots.begin(), def.roots.end(),
                               [](const ObjectDef& d) { return d.name == "StoreReviewManager"; });
        std::rotate(def.roots.begin(), it, it + 1);
        return def;
      });
    }
    g.engine = std::make_unique<Engine>(g.services, list);
    g.engine->start("MainScene");
    g.frame();
    ASSERT_TRUE(g.dialog_open());
    g.frame();
    g.tap_star("05");
    EXPECT_EQ(g.urls(), std::vector<std::string>{kStoreLink}) << (review_first ? "made before the links" : "");
  }
}

TEST(ReviewSchedule, MenuEntryOpensTheDialogAtAnyStartAndClosesTheMenu) {
  for (int kidou_rev : {0, 1, 3}) {
    for (int review : {0, 1}) {
      ReviewGame g;
      g.with_keys(kidou_rev, review);
      g.start();
      g.open_menu();
      g.recorder.clear();
      g.tap_object(g.scene().find("Review_btn"));
      EXPECT_TRUE(g.dialog_open()) << kidou_rev << "/" << review;
      EXPECT_EQ(g.row(), "-----");
      EXPECT_EQ(g.copies("Set_menu"), 0) << "the menu closes";
      EXPECT_EQ(g.lines(EventKind::Sound), std::vector<std::string>{"pop"});
      EXPECT_TRUE(g.lines(EventKind::Save).empty()) << "the entry changes neither key";
      g.frame();
      EXPECT_TRUE(g.gc().board().paused) << "the board stays paused";
      g.tap_star("04");
      EXPECT_FALSE(g.gc().board().paused) << "until the dialog is left";
    }
  }
}

TEST(ReviewSchedule, MenuEntryOverTheOpenScheduledDialogPlacesNoSecondOne) {
  ReviewGame g;
  g.with_keys(2, 0);
  g.start();
  g.frame();
  g.tap_star("02");
  // The dim layer under the dialog keeps a tap off the settings button...
  ObjectRef settings = g.scene().find("SET_btn");
  EXPECT_NE(control_at(g.scene(), screen_position(g.scene(), *settings)), settings);
  // ...but the menu may still be opened by whatever else is wired to it.
  g.scene().find("SET_btn")->get<SettingsButton>()->show_menu();
  g.wait(1);
  g.tap_object(g.scene().find("Review_btn"));
  EXPECT_EQ(g.copies("Set_menu"), 0);
  EXPECT_EQ(g.copies("review"), 1);
  EXPECT_EQ(g.row(), "**---") << "the open dialog keeps its stars";
  EXPECT_EQ(g.copies("RATE_btn"), 1);
  // One action leaves it all, and the board takes input again.
  g.tap("RATE_btn");
  EXPECT_FALSE(g.dialog_open());
  EXPECT_EQ(g.row(), "?????");
  EXPECT_FALSE(g.gc().board().paused);
}

// The level-cap notice shares the menu's tag and stays open over the board, so the menu
// can be opened over it: the review entry closes its own menu and leaves the notice, and
// the board stays paused until the dialog is left. The dialog opens under "Canvas",
// beneath the notice: its controls under the notice's panel take no taps until the
// notice is closed.
TEST(ReviewSchedule, MenuEntryOverTheLevelCapNoticeClosesItsOwnMenu) {
  ReviewGame g;
  g.with_keys(1, 0);
  g.start();
  ObjectRef notice = g.scene().instantiate(g.gc().Kanstopopup, g.gc().canvas_PopUp);
  g.open_menu();
  ASSERT_EQ(g.copies("Set_menu"), 2);
  g.tap_object(g.scene().find("Review_btn"));
  EXPECT_TRUE(g.dialog_open());
  EXPECT_FALSE(g.scene().find("SET_menu_panel")) << "the menu closes";
  EXPECT_TRUE(notice) << "the notice stays";
  g.frame();
  EXPECT_TRUE(g.gc().board().paused);
  g.tap_object(g.scene().find("review_close_btn"));
  EXPECT_TRUE(g.dialog_open()) << "the close control lies under the notice's panel";
  g.tap_object(notice->find_child("close_btn"));
  EXPECT_FALSE(notice);
  g.tap_object(g.scene().find("review_close_btn"));
  EXPECT_FALSE(g.dialog_open());
  EXPECT_FALSE(g.gc().board().paused);
}

}  // namespace
}  // namespace tp
